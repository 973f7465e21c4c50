#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "circuit/placement.h"
#include "lesson/round.h"
#include "marking/marking.h"
#include "marking/terminals.h"

namespace platform {
class RandomSource;
}

// つなぎ方の練習 without any window: a round of ten circuits, in each of which the pupil sets the
// needle to zero, puts the meter into the circuit, closes the switch and, once it is connected
// right, reads it as the practice reads a meter.
namespace wiring {

using lesson::Mark;
using meter::Instrument;
using reading::Quanta;

// One question: its circuit (the switch open), what it asks for, and where the meter's needle
// rests before the pupil turns the 調節ねじ, in tenths of a division up the scale from zero.
struct Task {
    circuit::Circuit circuit;
    circuit::Question question;
    int rest_tenths = 0;
};

// A question for `instrument`: the ammeter asks for a part's current, the voltmeter for its
// voltage. Its values are drawn so that what it asks lies on the scale of the largest terminal
// and lights its bulbs; the needle rests off zero in about two questions of five.
Task draw_task(const Instrument& instrument, platform::RandomSource& random);
// 「豆電球Aに流れる電流を測りましょう。」
QString ask(const Task& task);
// The meter and the quantity an instrument stands for.
circuit::Meter meter_of(const Instrument& instrument);

// The kinds of connection the summary counts, by circuit::Outcome, and their names there.
using circuit::kOutcomes;
QString outcome_name(circuit::Outcome outcome);

class WiringModel {
public:
    enum class Phase {
        Idle,     // no round under way
        Placing,  // the switch open: the pupil sets the zero, places the meter, picks a terminal
        Closed,   // the switch closed: the needle shows what the placement does
        Entered,  // the reading marked; the feedback stands until 次
        Over,     // the round's summary
    };
    using Advance = lesson::Advance;

    // What a reading earned, marked as the practice marks one, and whether it was read off a
    // needle that did not stand on zero to begin with.
    struct Outcome {
        Mark mark = Mark::None;  // of the reading alone
        marking::Diagnosis diagnosis;
        bool zero_not_set = false;
        reading::WorkedReading worked;
        reading::Accepted accepted;
    };

    struct Summary {
        int right = 0, fair = 0, wrong = 0;        // the questions' marks
        int right_first_time = 0;                  // questions whose first closing was right
        std::array<int, kOutcomes> connections{};  // every closing of the switch, by outcome
        std::array<int, marking::kMistakeKinds> mistakes{};  // readings marked ×, by kind
        int zero_not_set = 0;
        int overflowed = 0;         // questions in which the needle went off the scale
        int not_largest_first = 0;  // questions whose first terminal was not the largest
    };

    // Where each question comes from: draw_task, or for a test the circuits it needs.
    using Draw = std::function<Task(const Instrument&, platform::RandomSource&)>;

    explicit WiringModel(const Instrument& instrument, Draw draw = draw_task)
        : instrument_(&instrument), draw_(std::move(draw)) {}

    bool start(platform::RandomSource& random);
    bool start(platform::RandomSource& random, const Instrument& instrument);

    // The 調節ねじ, a tenth of a division a step (+ up the scale); with the switch open only,
    // as the textbook has it done before the measurement. Refused beyond a division either way.
    bool turn_screw(int tenths);
    // Puts the round's meter where `placement` says; with the switch open.
    bool place(const circuit::Placement& placement);
    // Takes the meter out again.
    bool unplace();
    // Connects − terminal `range_no`, as in the practice: with the switch open or closed.
    bool connect(int range_no);
    bool may_close() const;
    // Closes the switch: the solver works out what the placement does.
    bool close_switch();
    // Opens it again, for another try or after a reading; the placement and terminal stay.
    bool open_switch();
    bool arrived();
    bool may_enter() const;
    std::optional<Outcome> enter(const QString& text);
    Advance next(platform::RandomSource& random);
    void leave();

    const Instrument& instrument() const { return *instrument_; }
    Phase phase() const { return phase_; }
    int q_no() const { return q_no_; }
    const Task& task() const { return task_; }
    int rest_tenths() const { return rest_tenths_; }
    const std::optional<circuit::Placement>& placement() const { return placement_; }
    int connected() const { return connected_; }
    bool settled() const { return settled_; }
    // With the switch closed: what the placement does, and the quantity read when it is right.
    const circuit::Result& result() const { return result_; }
    Quanta quantity() const { return quantity_; }
    // The question's first closing was not right: it is marked ×, whatever the reading.
    bool miswired() const { return miswired_[static_cast<std::size_t>(q_no_)]; }
    bool not_largest_first() const { return not_largest_first_[static_cast<std::size_t>(q_no_)]; }
    // The needle is driven past full scale.
    bool over() const;
    // Where the needle is heading, as the dial's positions count (beyond zero when it swings
    // backwards).
    double target_position() const;
    Mark mark(int question) const { return marks_.at(static_cast<std::size_t>(question)); }
    // What the summary counts of one question: its reading's mark with the kind of its ×, and
    // how the switch was first closed on it.
    struct Record {
        Mark mark = Mark::None;
        Mark reading = Mark::None;
        marking::Mistake mistake = marking::Mistake::None;
        bool zero_not_set = false;
        circuit::Outcome first_closing = circuit::Outcome::Right;
    };
    Record record(int question) const;
    Summary summary() const;
    unsigned serial() const { return serial_; }

private:
    void ask(platform::RandomSource& random);
    // Where the needle stands, in quanta of the connected terminal's reading.
    Quanta needle_quanta() const;
    Quanta rest_quanta() const;

    const Instrument* instrument_;
    Draw draw_;
    Phase phase_ = Phase::Idle;
    int q_no_ = 0;
    Task task_;
    int rest_tenths_ = 0;
    std::optional<circuit::Placement> placement_;
    int connected_ = 0;
    bool settled_ = true;
    circuit::Result result_;
    Quanta quantity_ = 0;
    bool closed_once_ = false;
    std::array<Mark, lesson::kQuestions> marks_{};
    std::array<bool, lesson::kQuestions> miswired_{};
    std::array<circuit::Outcome, lesson::kQuestions> first_closing_{};
    std::array<bool, lesson::kQuestions> overflowed_{};
    std::array<bool, lesson::kQuestions> not_largest_first_{};
    std::array<bool, lesson::kQuestions> zero_not_set_{};
    std::array<marking::Mistake, lesson::kQuestions> mistakes_{};
    std::array<Mark, lesson::kQuestions> readings_{};
    std::array<int, kOutcomes> connections_{};
    unsigned serial_ = 0;
};

}  // namespace wiring
