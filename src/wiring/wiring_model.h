#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "circuit/placement.h"
#include "lesson/round.h"
#include "marking/marking.h"
#include "marking/terminals.h"
#include "meter_window/meter_round.h"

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

// What a question leaves for the summary and the code: beside what every activity records, how
// the switch was first closed on it. A first closing wired wrong makes the question ×, whatever
// the reading.
struct Record : meter_window::Record {
    circuit::Outcome first_closing = circuit::Outcome::Right;
};

class WiringModel : public meter_window::MeterRound {
public:
    enum class Phase {
        Idle,     // no round under way
        Placing,  // the switch open: the pupil sets the zero, places the meter, picks a terminal
        Closed,   // the switch closed: the needle shows what the placement does
        Entered,  // the reading marked; the feedback stands until 次
        Over,     // the round's summary
    };
    using Advance = lesson::Advance;
    // Marked as the practice marks a reading, and whether it was read off a needle that did not
    // stand on zero to begin with.
    using Outcome = meter_window::Marked;

    struct Summary : meter_window::Tally {
        int right_first_time = 0;                  // questions whose first closing was right
        std::array<int, kOutcomes> connections{};  // every closing of the switch, by outcome
    };

    // Where each question comes from: draw_task, or for a test the circuits it needs.
    using Draw = std::function<Task(const Instrument&, platform::RandomSource&)>;

    explicit WiringModel(const Instrument& instrument, Draw draw = draw_task)
        : instrument_(&instrument), draw_(std::move(draw)) {}

    bool start(platform::RandomSource& random);
    bool start(platform::RandomSource& random, const Instrument& instrument) override;

    // The 調節ねじ, a tenth of a division a step (+ up the scale); with the switch open only,
    // as the textbook has it done before the measurement. Refused beyond a division either way.
    bool turn_screw(int tenths);

    // Putting the meter in, click by click, with the switch open. Either meter goes either way,
    // into a wire or across two points: which is right is for the pupil to know.
    // A point: the first of the two the meter goes across, or the second, which puts it there
    // with its + end yet to be chosen; the first point again lets it go. Either takes out the
    // meter that was in.
    bool pick_point(circuit::Node point);
    // A wire: the meter goes into it, its + end yet to be chosen.
    bool pick_wire(int wire);
    // One of the meter's two ends (0 or 1, as circuit::meter_ends gives them) becomes its +
    // terminal's, and the meter is in; choosing the other end later swaps them.
    bool choose_plus(int end);
    // The meter put where the pupil clicked, its + end chosen or not.
    const std::optional<circuit::Placed>& pending() const { return pending_; }
    // The first of two points clicked, while the second is awaited.
    const std::optional<circuit::Node>& first_point() const { return first_point_; }

    // Puts the round's meter where `placement` says; with the switch open.
    bool place(const circuit::Placement& placement);
    // Takes the meter out again.
    bool unplace();
    // As in the practice: with the switch open or closed.
    bool connect(int range_no) override;
    bool may_connect() const override {
        return phase_ == Phase::Placing || phase_ == Phase::Closed;
    }
    bool may_close() const;
    // Closes the switch: the solver works out what the placement does.
    bool close_switch();
    // Opens it again, for another try or after a reading; the placement and terminal stay.
    bool open_switch();
    bool arrived() override;
    bool may_enter() const override;
    std::optional<Outcome> enter(const QString& text) override;
    Advance next(platform::RandomSource& random) override;
    void leave() override;

    const Instrument& instrument() const override { return *instrument_; }
    Phase phase() const { return phase_; }
    Stage stage() const override;
    int q_no() const override { return q_no_; }
    const Task& task() const { return task_; }
    int rest_tenths() const { return rest_tenths_; }
    const std::optional<circuit::Placement>& placement() const { return placement_; }
    int connected() const override { return connected_; }
    bool settled() const override { return settled_; }
    // With the switch closed: what the placement does, and the quantity read when it is right.
    const circuit::Result& result() const { return result_; }
    Quanta quantity() const override { return quantity_; }
    // The question's first closing was not right: it is marked ×, whatever the reading.
    bool miswired() const { return record(q_no_).first_closing != circuit::Outcome::Right; }
    // The needle is driven past full scale.
    bool over() const override;
    // Where the needle is heading, as the dial's positions count (beyond zero when it swings
    // backwards).
    double target_position() const override;
    const Record& record(int question) const override {
        return records_.at(static_cast<std::size_t>(question));
    }
    Summary summary() const;
    unsigned serial() const override { return serial_; }

private:
    void ask(platform::RandomSource& random);
    // Where the needle stands, in quanta of the connected terminal's reading.
    Quanta needle_quanta() const;
    Quanta rest_quanta() const;
    Record& current() { return records_[static_cast<std::size_t>(q_no_)]; }

    const Instrument* instrument_;
    Draw draw_;
    Phase phase_ = Phase::Idle;
    int q_no_ = 0;
    Task task_;
    int rest_tenths_ = 0;
    std::optional<circuit::Placed> pending_;
    std::optional<circuit::Node> first_point_;
    std::optional<circuit::Placement> placement_;
    int connected_ = 0;
    bool settled_ = true;
    circuit::Result result_;
    Quanta quantity_ = 0;
    bool closed_once_ = false;
    std::array<Record, lesson::kQuestions> records_{};
    std::array<int, kOutcomes> connections_{};
    unsigned serial_ = 0;
};

}  // namespace wiring
