#pragma once

#include <QString>
#include <array>
#include <optional>

#include "lesson/round.h"
#include "marking/marking.h"
#include "marking/terminals.h"
#include "meter_window/meter_round.h"

namespace platform {
class RandomSource;
}

namespace practice {

using lesson::Mark;
using marking::Diagnosis;
using marking::kMistakeKinds;
using marking::Mistake;
using meter::Instrument;
using reading::Quanta;

// One round of practice after another, without any window: the question under way with its
// hidden quantity, the terminal connected, whether the needle has come to rest, and each
// question's record: its mark, the kind of its ×, whether the needle was driven off the scale and
// whether the first terminal connected was the largest. Like the quiz's model, each operation is
// refused, changing nothing, where it has no meaning, so that clicks running nested inside a
// sweep cannot enter a question twice.
class PracticeModel : public meter_window::MeterRound {
public:
    enum class Phase {
        Idle,      // no round under way
        Question,  // the pupil connects a terminal and reads the needle
        Entered,   // marked; the feedback stands until 次
        Over,      // the round's summary
    };
    using Advance = lesson::Advance;
    using Outcome = meter_window::Marked;
    using Summary = meter_window::Tally;

    explicit PracticeModel(const Instrument& instrument) : instrument_(&instrument) {}

    // A new round from any phase (the window's show, もう一度), on the instrument under way.
    bool start(platform::RandomSource& random);
    bool start(platform::RandomSource& random, const Instrument& instrument) override;
    // In Question only. The first connection of a question is to be the largest terminal, where
    // nothing can be driven off the scale: a question that began elsewhere is counted.
    bool connect(int range_no) override;
    bool may_connect() const override { return phase_ == Phase::Question; }
    bool arrived() override;
    // In Question, with a terminal connected, the needle at rest and on the scale.
    bool may_enter() const override;
    std::optional<Outcome> enter(const QString& text) override;
    // The next question's terminal is disconnected, so the needle heads for zero.
    Advance next(platform::RandomSource& random) override;
    void leave() override;

    const Instrument& instrument() const override { return *instrument_; }
    Phase phase() const { return phase_; }
    Stage stage() const override;
    int q_no() const override { return q_no_; }
    Quanta quantity() const override { return quantity_; }
    int connected() const override { return connected_; }
    bool settled() const override { return settled_; }
    bool over() const override;
    // The deflection on the connected terminal, or zero with none.
    double target_position() const override;
    const meter_window::Record& record(int question) const override {
        return records_.at(static_cast<std::size_t>(question));
    }
    // The kind of a question's ×, as the summary counts it.
    Mistake mistake(int question) const { return record(question).mistake; }
    Summary summary() const { return meter_window::tally(*this); }
    unsigned serial() const override { return serial_; }

private:
    void ask(platform::RandomSource& random);

    const Instrument* instrument_;
    Phase phase_ = Phase::Idle;
    int q_no_ = 0;
    Quanta quantity_ = 0;
    int connected_ = 0;
    bool settled_ = true;
    std::array<meter_window::Record, lesson::kQuestions> records_{};
    unsigned serial_ = 0;
};

}  // namespace practice
