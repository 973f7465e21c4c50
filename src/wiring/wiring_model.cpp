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

int pick(platform::RandomSource& random, int count) {
    return std::clamp(static_cast<int>(random.next() * static_cast<float>(count)), 0, count - 1);
}

template <std::size_t N>
double pick(platform::RandomSource& random, const double (&values)[N]) {
    return values[pick(random, static_cast<int>(N))];
}

QString part_name(PartKind kind, int i) {
    return (kind == PartKind::Bulb ? u"豆電球"_qs : u"抵抗器"_qs) + QChar(u'A' + i);
}

bool fits(const circuit::Circuit& c) {
    circuit::Circuit on = c;
    for (circuit::Element& e : on.elements) e.closed = true;
    const circuit::Solution s = circuit::solve(on);
    for (std::size_t i = 0; i < on.elements.size(); ++i) {
        const circuit::Element& e = on.elements[i];
        const double current = std::abs(s.current[i]);
        if (e.kind == ElementKind::Source && current > kMostCurrent) return false;
        if (e.kind != ElementKind::Part) continue;
        const double least =
            e.part == PartKind::Bulb ? 1.5 * circuit::kBulbLightsFrom : kLeastCurrent;
        if (current < least) return false;
    }
    return true;
}

circuit::Circuit draw_circuit(platform::RandomSource& random) {
    const auto shape = static_cast<circuit::Shape>(pick(random, 3));
    const int count = shape == circuit::Shape::Single ? 1 : 2;
    for (int t = 0; t < kTries; ++t) {
        circuit::Source source;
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

circuit::Meter meter_of(const Instrument& instrument) {
    return instrument.kind == meter::InstrumentKind::Voltmeter ? circuit::Meter::Voltmeter
                                                               : circuit::Meter::Ammeter;
}

Task draw_task(const Instrument& instrument, platform::RandomSource& random) {
    Task task;
    task.circuit = draw_circuit(random);
    const std::vector<int> parts = task.circuit.indices_of(ElementKind::Part);
    task.question.part =
        parts[static_cast<std::size_t>(pick(random, static_cast<int>(parts.size())))];
    task.question.quantity = meter_of(instrument) == circuit::Meter::Ammeter
                                 ? circuit::Quantity::Current
                                 : circuit::Quantity::Voltage;
    if (random.next() < kRestsOff) {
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

bool WiringModel::start(platform::RandomSource& random) {
    ++serial_;
    q_no_ = 0;
    marks_.fill(Mark::None);
    miswired_.fill(false);
    first_closing_.fill(circuit::Outcome::Right);
    overflowed_.fill(false);
    not_largest_first_.fill(false);
    zero_not_set_.fill(false);
    mistakes_.fill(marking::Mistake::None);
    readings_.fill(Mark::None);
    connections_.fill(0);
    ask(random);
    return true;
}

bool WiringModel::start(platform::RandomSource& random, const Instrument& instrument) {
    instrument_ = &instrument;
    return start(random);
}

void WiringModel::ask(platform::RandomSource& random) {
    task_ = draw_(*instrument_, random);
    rest_tenths_ = task_.rest_tenths;
    placement_.reset();
    connected_ = 0;
    settled_ = false;
    result_ = {};
    quantity_ = 0;
    closed_once_ = false;
    phase_ = Phase::Placing;
}

bool WiringModel::turn_screw(int tenths) {
    if (phase_ != Phase::Placing || tenths == 0) return false;
    const int rest = rest_tenths_ + tenths;
    if (std::abs(rest) > kMostRest) return false;
    rest_tenths_ = rest;
    settled_ = false;
    return true;
}

bool WiringModel::place(const circuit::Placement& placement) {
    if (phase_ != Phase::Placing || placement.meter != meter_of(*instrument_)) return false;
    if (placement.plus == placement.minus) return false;
    placement_ = placement;
    return true;
}

bool WiringModel::unplace() {
    if (phase_ != Phase::Placing || !placement_) return false;
    placement_.reset();
    return true;
}

bool WiringModel::connect(int range_no) {
    if (phase_ != Phase::Placing && phase_ != Phase::Closed) return false;
    const auto q = static_cast<std::size_t>(q_no_);
    if (!marking::connect_terminal(*instrument_, range_no, connected_, settled_,
                                   not_largest_first_[q]))
        return false;
    if (over()) overflowed_[q] = true;
    return true;
}

bool WiringModel::may_close() const {
    return phase_ == Phase::Placing && placement_ && connected_ != 0;
}

bool WiringModel::close_switch() {
    if (!may_close()) return false;
    result_ = circuit::place(task_.circuit, task_.question, *placement_);
    quantity_ = std::llround(std::abs(result_.reading) / reading::quantum(*instrument_));
    const auto q = static_cast<std::size_t>(q_no_);
    if (!closed_once_) {
        miswired_[q] = result_.outcome != circuit::Outcome::Right;
        first_closing_[q] = result_.outcome;
    }
    closed_once_ = true;
    ++connections_[static_cast<std::size_t>(result_.outcome)];
    phase_ = Phase::Closed;
    settled_ = false;
    if (over()) overflowed_[q] = true;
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

Quanta WiringModel::rest_quanta() const {
    return connected_ == 0 ? 0
                           : rest_tenths_ * reading::division_quanta(*instrument_, connected_) /
                                 reading::kTenths;
}

Quanta WiringModel::needle_quanta() const {
    if (phase_ != Phase::Closed || connected_ == 0) return rest_quanta();
    const Quanta through = std::llround(result_.reading / reading::quantum(*instrument_));
    return through + rest_quanta();
}

bool WiringModel::over() const {
    return phase_ == Phase::Closed && connected_ != 0 &&
           reading::deflection(*instrument_, needle_quanta(), connected_).over;
}

double WiringModel::target_position() const {
    if (connected_ == 0) return instrument_->position(rest_tenths_ / double(reading::kTenths));
    return reading::needle_position(*instrument_,
                                    reading::deflection(*instrument_, needle_quanta(), connected_));
}

bool WiringModel::may_enter() const {
    return phase_ == Phase::Closed && result_.outcome == circuit::Outcome::Right &&
           connected_ != 0 && settled_ && !over();
}

std::optional<WiringModel::Outcome> WiringModel::enter(const QString& text) {
    if (!may_enter()) return std::nullopt;
    const std::optional<reading::Entry> entry = reading::read_entry(text);
    if (!entry) return std::nullopt;

    // Marked as the practice marks, but for a needle that never stood on zero: that mistake is
    // named before any the practice knows, and the mark of the question is the connection's too.
    Outcome outcome;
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

    const auto q = static_cast<std::size_t>(q_no_);
    readings_[q] = outcome.mark;
    zero_not_set_[q] = outcome.zero_not_set;
    mistakes_[q] = outcome.diagnosis.kind;
    marks_[q] = miswired_[q] ? Mark::Wrong : outcome.mark;
    phase_ = Phase::Entered;
    return outcome;
}

WiringModel::Advance WiringModel::next(platform::RandomSource& random) {
    if (phase_ != Phase::Entered) return Advance::Refused;
    if (q_no_ == lesson::kQuestions - 1) {
        phase_ = Phase::Over;
        rest_tenths_ = 0;
        placement_.reset();
        connected_ = 0;
        settled_ = false;
        return Advance::Over;
    }
    ++q_no_;
    ask(random);
    return Advance::NextQuestion;
}

void WiringModel::leave() {
    ++serial_;
    phase_ = Phase::Idle;
    placement_.reset();
    connected_ = 0;
}

WiringModel::Record WiringModel::record(int question) const {
    const auto q = static_cast<std::size_t>(question);
    return {marks_.at(q), readings_.at(q), mistakes_.at(q), zero_not_set_.at(q),
            first_closing_.at(q)};
}

WiringModel::Summary WiringModel::summary() const {
    Summary s;
    s.connections = connections_;
    for (std::size_t q = 0; q < marks_.size(); ++q) {
        if (marks_[q] == Mark::None) continue;
        s.right += marks_[q] == Mark::Right;
        s.fair += marks_[q] == Mark::Fair;
        s.wrong += marks_[q] == Mark::Wrong;
        s.right_first_time += !miswired_[q];
        if (readings_[q] == Mark::Wrong) {
            if (zero_not_set_[q]) {
                ++s.zero_not_set;
            } else {
                ++s.mistakes[static_cast<std::size_t>(mistakes_[q])];
            }
        }
        s.overflowed += overflowed_[q];
        s.not_largest_first += not_largest_first_[q];
    }
    return s;
}

}  // namespace wiring
