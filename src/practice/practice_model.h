#pragma once

#include <QString>
#include <array>
#include <optional>

#include "lesson/round.h"
#include "marking/marking.h"
#include "marking/terminals.h"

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
// hidden quantity, the terminal connected, whether the needle has come to rest, the marks, the
// questions in which the needle was driven off the scale or the first terminal connected was not
// the largest, and the mistakes by kind. Like the
// quiz's model, each operation is refused, changing nothing, where it has no meaning, so that
// clicks running nested inside a sweep cannot enter a question twice.
class PracticeModel {
public:
    enum class Phase {
        Idle,      // no round under way
        Question,  // the pupil connects a terminal and reads the needle
        Entered,   // marked; the feedback stands until 次
        Over,      // the round's summary
    };
    using Advance = lesson::Advance;

    explicit PracticeModel(const Instrument& instrument) : instrument_(&instrument) {}

    // What an entry earned, with the reading it is told is right: the worked reading, the same
    // number as its last line, and the readings accepted around it.
    struct Outcome {
        Mark mark = Mark::None;
        Diagnosis diagnosis;  // after ×
        int best = 0;         // the best terminal
        reading::WorkedReading worked;
        reading::Accepted accepted;
    };

    struct Summary {
        int right = 0, fair = 0, wrong = 0;
        int terminal_mistakes = 0;  // questions in which the needle went off the scale
        int not_largest_first = 0;  // questions whose first connection was not the largest
        std::array<int, kMistakeKinds> mistakes{};  // indexed by Mistake; None counts unnamed ×
    };

    // A new round from any phase (the window's show, もう一度): no marks, the first question
    // drawn, no terminal connected.
    bool start(platform::RandomSource& random);
    // The same on `instrument`: the instrument changes only with a new round, so that no question
    // is ever read on a meter other than the one it was asked on.
    bool start(platform::RandomSource& random, const Instrument& instrument);
    // Connects the − terminal `range_no`; in Question only, and not the one already connected. The
    // needle then heads for the deflection on it, and is not at rest until arrived().
    // The first connection of a question is to be the largest terminal, where nothing can be
    // driven off the scale: a question that began elsewhere is counted.
    bool connect(int range_no);
    // The needle stands where target_position() says; in Question only.
    bool arrived();
    // Marks the question once: in Question, with a terminal connected, the needle at rest and on
    // the scale, and an entry that states a number.
    std::optional<Outcome> enter(const QString& text);
    // From Entered: the next question (its terminal disconnected, so the needle heads for zero),
    // or past the last, the summary.
    Advance next(platform::RandomSource& random);
    void leave();

    const Instrument& instrument() const { return *instrument_; }
    Phase phase() const { return phase_; }
    int q_no() const { return q_no_; }  // from 0, the index of the question's mark
    Quanta quantity() const { return quantity_; }
    int connected() const { return connected_; }  // the range_no connected, 0 when none
    bool settled() const { return settled_; }
    // The needle is driven off the scale by the terminal connected.
    bool over() const;
    // The question under way began on a terminal other than the largest.
    bool not_largest_first() const { return not_largest_first_[static_cast<std::size_t>(q_no_)]; }
    // Where the needle is heading: the deflection on the connected terminal, or zero with none.
    double target_position() const;
    bool may_enter() const;
    Mark mark(int question) const { return marks_.at(static_cast<std::size_t>(question)); }
    // The kind of a question's ×, as the summary counts it.
    Mistake mistake(int question) const { return mistakes_.at(static_cast<std::size_t>(question)); }
    Summary summary() const;
    // Counts round starts and departures, as the quiz's serial does, for sweeps to tell whether
    // their round is still the one under way.
    unsigned serial() const { return serial_; }

private:
    void ask(platform::RandomSource& random);

    const Instrument* instrument_;
    Phase phase_ = Phase::Idle;
    int q_no_ = 0;
    Quanta quantity_ = 0;
    int connected_ = 0;
    bool settled_ = true;
    std::array<Mark, lesson::kQuestions> marks_{};
    std::array<bool, lesson::kQuestions> overflowed_{};
    std::array<bool, lesson::kQuestions> not_largest_first_{};
    std::array<Mistake, lesson::kQuestions> mistakes_{};
    unsigned serial_ = 0;
};

}  // namespace practice
