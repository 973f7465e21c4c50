/*
 * Draws the questions of a round and keeps the round's state while the pupil works through them. A
 * circuit is drawn until its currents suit the meters; from then on the phase decides which moves
 * are taken, and a refused move returns false or an empty result. A question runs from placing the
 * meter and connecting a terminal, through closing the switch and waiting for the needle to
 * arrive, to entering a reading and moving on. The settled flag ties these together: a move that
 * sends the needle elsewhere clears it, arrived() sets it, and a reading is taken only while it
 * stands.
 */
#include "wiring/wiring_model.h"

#include <algorithm>
#include <cmath>

#include "circuit/solver.h"
#include "marking/terminals.h"
#include "meter/geometry.h"
#include "platform/random_source.h"

namespace wiring {

using circuit::ElementKind;
using circuit::PartKind;

namespace {

// The values of a school's circuits: bulbs of a few ohms, resistors of tens, a cell or a power
// supply at the voltages its dial is set to.
constexpr double kBulbs[] = {5, 6, 10, 12, 15};
constexpr double kResistors[] = {10, 20, 30, 50, 100};
constexpr double kSupplies[] = {3, 4.5, 6, 9, 12};
constexpr double kSupplyResistance = 0.05;
// No part's current below this, so that the 50mA terminal still shows it; and the source's
// own under the ammeter's largest terminal, so that even the main line of two parts stays on it.
constexpr double kLeastCurrent = 0.005;
constexpr double kMostCurrent = 4.0;
constexpr int kTries = 64;
// The needle rests off zero by three to eight tenths of a division in this share of questions.
constexpr float kRestsOff = 0.4F;
constexpr int kMostRest = 10;

// Scales a random number to an index from 0 to count - 1: 0.5 with a count of 3 gives 1.5, cut to
// 1. The clamp keeps a draw of exactly 1 from giving count itself. count must be at least 1.
int pick(platform::RandomSource& random, int count) {
    return std::clamp(static_cast<int>(random.next() * static_cast<float>(count)), 0, count - 1);
}

// The array's length is deduced, so a value added to a table above is drawn without changing any
// count.
template <std::size_t N>
double pick(platform::RandomSource& random, const double (&values)[N]) {
    return values[pick(random, static_cast<int>(N))];
}

// The letter follows the part's place, not its kind: a bulb followed by a resistor are 豆電球A and
// 抵抗器B.
QString part_name(PartKind kind, int i) {
    return (kind == PartKind::Bulb ? u"豆電球"_qs : u"抵抗器"_qs) + QChar(u'A' + i);
}

// Tries the circuit with everything closed, on a copy, because a task must keep its own switch
// open.
bool fits(const circuit::Circuit& c) {
    circuit::Circuit on = c;
    for (circuit::Element& e : on.elements) e.closed = true;
    const circuit::Solution s = circuit::solve(on);
    for (std::size_t i = 0; i < on.elements.size(); ++i) {
        const circuit::Element& e = on.elements[i];
        const double current = std::abs(s.current[i]);
        // Two 5 ohm bulbs side by side on a 12 V supply take 12 / (2.5 + 0.05) = 4.7 A, so that
        // draw is refused.
        if (e.kind == ElementKind::Source && current > kMostCurrent) return false;
        if (e.kind != ElementKind::Part) continue;
        // A bulb needs half as much again as the current at which it begins to light, so that it
        // does not sit right at the threshold.
        const double least =
            e.part == PartKind::Bulb ? 1.5 * circuit::kBulbLightsFrom : kLeastCurrent;
        if (current < least) return false;
    }
    return true;
}

// The shape is drawn once and kept through all the tries, so a shape whose values fail more often
// is not asked less often. The cast relies on the shapes being numbered 0 to 2.
circuit::Circuit draw_circuit(platform::RandomSource& random) {
    const auto shape = static_cast<circuit::Shape>(pick(random, 3));
    const int count = shape == circuit::Shape::Single ? 1 : 2;
    for (int t = 0; t < kTries; ++t) {
        circuit::Source source;
        // On the other draw the source keeps its default values, which are the cell's.
        if (pick(random, 2) == 1) {
            source.kind = circuit::SourceKind::PowerSupply;
            source.emf = pick(random, kSupplies);
            source.internal_resistance = kSupplyResistance;
        }
        std::vector<circuit::Part> parts;
        for (int i = 0; i < count; ++i) {
            const auto kind = pick(random, 2) == 0 ? PartKind::Bulb : PartKind::Resistor;
            parts.push_back({kind, part_name(kind, i),
                             pick(random, kind == PartKind::Bulb ? kBulbs : kResistors)});
        }
        circuit::Circuit c = circuit::make_circuit(shape, source, parts);
        if (fits(c)) return c;
    }
    // A cell and bulbs of ten ohms always fit.
    std::vector<circuit::Part> parts;
    for (int i = 0; i < count; ++i) parts.push_back({PartKind::Bulb, part_name(PartKind::Bulb, i)});
    return circuit::make_circuit(shape, {}, parts);
}

}  // namespace

// Any kind other than a voltmeter counts as an ammeter.
circuit::Meter meter_of(const Instrument& instrument) {
    return instrument.kind == meter::InstrumentKind::Voltmeter ? circuit::Meter::Voltmeter
                                                               : circuit::Meter::Ammeter;
}

Task draw_task(const Instrument& instrument, platform::RandomSource& random) {
    Task task;
    task.circuit = draw_circuit(random);
    const std::vector<int> parts = task.circuit.indices_of(ElementKind::Part);
    // The question holds the part's index among all the circuit's elements, not its place among
    // the parts; ask() looks the name up by it.
    task.question.part =
        parts[static_cast<std::size_t>(pick(random, static_cast<int>(parts.size())))];
    task.question.quantity = meter_of(instrument) == circuit::Meter::Ammeter
                                 ? circuit::Quantity::Current
                                 : circuit::Quantity::Voltage;
    if (random.next() < kRestsOff) {
        // The inner draw gives 0 to 5, so the size is 3 to 8 tenths; a second draw chooses the
        // side of zero.
        const int size = 3 + pick(random, 6);
        task.rest_tenths = pick(random, 2) == 0 ? size : -size;
    }
    return task;
}

QString ask(const Task& task) {
    const QString& name =
        task.circuit.elements.at(static_cast<std::size_t>(task.question.part)).name;
    return task.question.quantity == circuit::Quantity::Current
               ? u"%1に流{なが}れる電流{でんりゅう}を測{はか}りましょう。"_qs.arg(name)
               : u"%1に加{くわ}わる電圧{でんあつ}を測{はか}りましょう。"_qs.arg(name);
}

QString outcome_name(circuit::Outcome outcome) {
    return QString::fromUtf8(circuit::texts_of(outcome).name);
}

// The serial changes here and in leave(), so a serial kept from before either no longer matches.
// Records are cleared before the first question, which relies on first_closing standing at its
// default.
bool WiringModel::start(platform::RandomSource& random) {
    ++serial_;
    q_no_ = 0;
    records_.fill({});
    connections_.fill(0);
    ask(random);
    return true;
}

// Only the pointer is kept, so the instrument must outlive its use here. It is set first because
// the first question is drawn for it.
bool WiringModel::start(platform::RandomSource& random, const Instrument& instrument) {
    instrument_ = &instrument;
    return start(random);
}

// Nothing carries over from the question before: the terminal is off again, and the next closing
// counts as the first.
void WiringModel::ask(platform::RandomSource& random) {
    task_ = draw_(*instrument_, random);
    rest_tenths_ = task_.rest_tenths;
    pending_.reset();
    first_point_.reset();
    placement_.reset();
    connected_ = 0;
    settled_ = false;
    result_ = {};
    quantity_ = 0;
    closed_once_ = false;
    phase_ = Phase::Placing;
}

// A turn that would go too far is refused whole, not cut short: from 8 tenths, +3 is refused and
// +2 reaches the limit of 10. A turn of zero is refused too, so it cannot unsettle the needle.
bool WiringModel::turn_screw(int tenths) {
    if (phase_ != Phase::Placing || tenths == 0) return false;
    const int rest = rest_tenths_ + tenths;
    if (std::abs(rest) > kMostRest) return false;
    rest_tenths_ = rest;
    settled_ = false;
    return true;
}

bool WiringModel::pick_point(circuit::Node point) {
    if (phase_ != Phase::Placing || point < 0 || point >= task_.circuit.nodes) return false;
    // Covers two clicks at once: with no point held this one is taken, and the held point clicked
    // again is let go. Picking 2 and then 2 leaves nothing; 2 and then 5 puts the meter across
    // them.
    if (!first_point_ || *first_point_ == point) {
        first_point_ = first_point_ ? std::nullopt : std::optional(point);
        pending_.reset();
        placement_.reset();
    } else {
        // The first point stands in as the + end until choose_plus() settles it.
        pending_ = circuit::Placed{
            circuit::Placement::across(meter_of(*instrument_), *first_point_, point), false};
        first_point_.reset();
    }
    return true;
}

// wire is an index among all elements, so it is looked up among the wires first; the index of a
// part or the source is refused.
bool WiringModel::pick_wire(int wire) {
    if (phase_ != Phase::Placing) return false;
    const std::vector<int> wires = task_.circuit.indices_of(ElementKind::Wire);
    if (std::find(wires.begin(), wires.end(), wire) == wires.end()) return false;
    first_point_.reset();
    pending_ = circuit::Placed{
        circuit::Placement::into_wire(task_.circuit, meter_of(*instrument_), wire, true), false};
    placement_.reset();
    return true;
}

bool WiringModel::choose_plus(int end) {
    if (phase_ != Phase::Placing || !pending_ || (end != 0 && end != 1)) return false;
    // The end is relative to how the meter lies now: 0 keeps it and 1 turns it round, so choosing
    // 1 twice brings back the first way.
    if (end == 1) std::swap(pending_->placement.plus, pending_->placement.minus);
    pending_->polarity_chosen = true;
    return place(pending_->placement);
}

bool WiringModel::place(const circuit::Placement& placement) {
    if (phase_ != Phase::Placing || placement.meter != meter_of(*instrument_)) return false;
    if (placement.plus == placement.minus) return false;
    placement_ = placement;
    return true;
}

// The clicked position in pending_ stays, so choose_plus() can put the meter back without new
// clicks.
bool WiringModel::unplace() {
    if (phase_ != Phase::Placing || !placement_) return false;
    placement_.reset();
    return true;
}

bool WiringModel::connect(int range_no) {
    if (phase_ != Phase::Placing && phase_ != Phase::Closed) return false;
    Record& r = current();
    if (!marking::connect_terminal(*instrument_, range_no, connected_, settled_,
                                   r.not_largest_first))
        return false;
    // Asked after the terminal has changed, since the same current may overrun the new one. With
    // the switch open over() is false, so nothing is recorded then.
    if (over()) r.overflowed = true;
    return true;
}

bool WiringModel::may_close() const {
    return phase_ == Phase::Placing && placement_ && connected_ != 0;
}

bool WiringModel::close_switch() {
    if (!may_close()) return false;
    result_ = circuit::place(task_.circuit, task_.question, *placement_);
    // The pupil reads a size without a sign; the sign stays in result_.reading for
    // needle_quanta(). Were the quantum 0.01, a reading of -1.237 would give 124 here.
    quantity_ = std::llround(std::abs(result_.reading) / reading::quantum(*instrument_));
    // Later closings are counted in connections_ but cannot mend or spoil the first one.
    if (!closed_once_) current().first_closing = result_.outcome;
    closed_once_ = true;
    ++connections_[static_cast<std::size_t>(result_.outcome)];
    phase_ = Phase::Closed;
    settled_ = false;
    // Must come after the phase and result are set, because over() looks at both.
    if (over()) current().overflowed = true;
    return true;
}

bool WiringModel::open_switch() {
    if (phase_ != Phase::Closed) return false;
    phase_ = Phase::Placing;
    result_ = {};
    quantity_ = 0;
    settled_ = false;
    return true;
}

bool WiringModel::arrived() {
    if (phase_ != Phase::Placing && phase_ != Phase::Closed) return false;
    settled_ = true;
    return true;
}

// Multiplies before dividing to keep whole numbers: 3 tenths of a 20 quanta division is 60 / 10 =
// 6, while 3 / 10 first would give 0. Without a terminal a division has no value, so the rest
// counts as 0.
Quanta WiringModel::rest_quanta() const {
    return connected_ == 0 ? 0
                           : rest_tenths_ * reading::division_quanta(*instrument_, connected_) /
                                 reading::kTenths;
}

// The switch stays closed while a marked reading is explained, and the needle where it was read.
Quanta WiringModel::needle_quanta() const {
    const bool closed = phase_ == Phase::Closed || phase_ == Phase::Entered;
    if (!closed || connected_ == 0) return rest_quanta();
    // Keeps the sign, so a meter connected backwards drives the needle below zero; the rest then
    // shifts it either way.
    const Quanta through = std::llround(result_.reading / reading::quantum(*instrument_));
    return through + rest_quanta();
}

bool WiringModel::over() const {
    return phase_ == Phase::Closed && connected_ != 0 &&
           reading::deflection(*instrument_, needle_quanta(), connected_).over;
}

double WiringModel::target_position() const {
    // With no terminal there are no quanta to go by, so the rest is given directly in divisions: 4
    // tenths is 0.4.
    if (connected_ == 0) return instrument_->position(rest_tenths_ / double(reading::kTenths));
    return reading::needle_position(*instrument_,
                                    reading::deflection(*instrument_, needle_quanta(), connected_));
}

// Asks about the present connection, not the first: a pupil who wired it wrong may open the
// switch, put it right and still read.
bool WiringModel::may_enter() const {
    return phase_ == Phase::Closed && result_.outcome == circuit::Outcome::Right &&
           connected_ != 0 && settled_ && !over();
}

std::optional<WiringModel::Outcome> WiringModel::enter(const QString& text) {
    if (!may_enter()) return std::nullopt;
    const std::optional<reading::Entry> entry = reading::read_entry(text);
    // Text that cannot be read as an entry costs nothing: the phase stays and the pupil may enter
    // again.
    if (!entry) return std::nullopt;

    // Marked as the practice marks, but for a needle that never stood on zero: that mistake is
    // named before any the practice knows, and the mark of the question is the connection's too.
    Outcome outcome;
    // Marked against the true quantity, without the needle's rest. With 100 quanta flowing and a
    // rest of +6, an entry that matches only 106 is wrong, and the check below then names the
    // unset zero.
    outcome.mark = marking::mark(*instrument_, *entry, quantity_, connected_);
    if (outcome.mark == Mark::Wrong) {
        // Read right off a needle that never stood on zero: the reading is off by the rest.
        outcome.zero_not_set = rest_tenths_ != 0 && marking::reads(*instrument_, entry->value,
                                                                   needle_quanta(), connected_);
        if (!outcome.zero_not_set)
            outcome.diagnosis = marking::diagnose(*instrument_, *entry, quantity_, connected_);
    }
    outcome.worked = reading::work_reading(*instrument_, quantity_, connected_);
    outcome.accepted = reading::accepted(*instrument_, quantity_, connected_);

    const bool wired_wrong = miswired();
    Record& r = current();
    r.reading = outcome.mark;
    r.zero_not_set = outcome.zero_not_set;
    r.mistake = outcome.diagnosis.kind;
    // The record keeps both marks: reading for the entry alone, mark for the question. The
    // returned outcome carries the entry's own mark.
    r.mark = wired_wrong ? Mark::Wrong : outcome.mark;
    phase_ = Phase::Entered;
    return outcome;
}

WiringModel::Advance WiringModel::next(platform::RandomSource& random) {
    if (phase_ != Phase::Entered) return Advance::Refused;
    if (q_no_ == lesson::kQuestions - 1) {
        phase_ = Phase::Over;
        // Rest and terminal both go to zero, which sends the needle back to zero. The records stay
        // for the summary.
        rest_tenths_ = 0;
        pending_.reset();
        first_point_.reset();
        placement_.reset();
        connected_ = 0;
        settled_ = false;
        return Advance::Over;
    }
    ++q_no_;
    ask(random);
    return Advance::NextQuestion;
}

// In Idle the moves of a question are refused until start() is called again.
void WiringModel::leave() {
    ++serial_;
    phase_ = Phase::Idle;
    placement_.reset();
    connected_ = 0;
}

WiringModel::Stage WiringModel::stage() const {
    switch (phase_) {
        case Phase::Idle:
            return Stage::Idle;
        case Phase::Placing:
        case Phase::Closed:
            return Stage::Asking;
        case Phase::Entered:
            return Stage::Entered;
        case Phase::Over:
            // Left to the return below, so every path returns a value.
            break;
    }
    return Stage::Over;
}

WiringModel::Summary WiringModel::summary() const {
    Summary s;
    // Fills only the inherited part of the summary; the fields of its own are set below.
    static_cast<meter_window::Tally&>(s) = meter_window::tally(*this);
    s.connections = connections_;
    for (const Record& r : records_) {
        // first_closing is Right by default, so a question not yet marked must be left out or it
        // would count as a success.
        s.right_first_time += r.mark != Mark::None && r.first_closing == circuit::Outcome::Right;
    }
    return s;
}

}  // namespace wiring
