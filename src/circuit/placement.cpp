#include "circuit/placement.h"

#include <algorithm>
#include <cmath>

#include "circuit/solver.h"

namespace circuit {

namespace {

// Two readings agree when they differ by less than this share: the meters' own resistances
// shift a reading by a thousandth or so, a different part by far more.
constexpr double kSame = 0.01;
// A part has gone out when the meter leaves it less than this share of its current.
constexpr double kStarved = 0.1;
// An ammeter that carries more than this share of the source's own current before it was put
// in has made a path round what it was to measure: across a part, or across the source itself,
// whose small internal resistance leaves the parts some current even then.
constexpr double kFlooded = 1.5;
// Below this share of the source's voltage, or of its current, the needle hardly moves.
constexpr double kNothing = 0.01;

bool same(double x, double y) {
    return std::abs(x - y) <= kSame * std::max(std::abs(x), std::abs(y));
}

Circuit switched_on(Circuit c) {
    for (Element& e : c.elements) {
        if (e.kind == ElementKind::Switch) e.closed = true;
    }
    return c;
}

double reading_of(const Metered& m, const Solution& s) {
    const Element& meter = m.circuit.elements.at(static_cast<std::size_t>(m.meter));
    return meter.kind == ElementKind::Ammeter ? s.current.at(static_cast<std::size_t>(m.meter))
                                              : s.voltage(m.circuit, m.meter);
}

double quantity_of(const Metered& m, const Solution& s, Meter meter, int part) {
    return meter == Meter::Ammeter ? s.current.at(static_cast<std::size_t>(part))
                                   : s.voltage(m.circuit, part);
}

// Whether the meter reads `part`'s quantity, and keeps reading it when that part's resistance
// doubles: in parallel, two equal bulbs carry equal currents, but an ammeter in one branch does not
// follow the other's change.
bool measures(const Circuit& circuit, const Placement& placement, int part) {
    const auto reads_it = [&](const Circuit& c) {
        const Metered m = with_meter(c, placement);
        const Solution s = solve(m.circuit);
        return same(std::abs(reading_of(m, s)), std::abs(quantity_of(m, s, placement.meter, part)));
    };
    Circuit changed = circuit;
    changed.elements.at(static_cast<std::size_t>(part)).resistance *= 2;
    return reads_it(circuit) && reads_it(changed);
}

}  // namespace

Placement Placement::into_wire(const Circuit& circuit, Meter meter, int wire,
                               bool plus_toward_plus) {
    const Element& w = circuit.elements.at(static_cast<std::size_t>(wire));
    return {.meter = meter,
            .wire = wire,
            .plus = plus_toward_plus ? w.a : w.b,
            .minus = plus_toward_plus ? w.b : w.a};
}

Placement Placement::across(Meter meter, Node plus, Node minus) {
    return {.meter = meter, .plus = plus, .minus = minus};
}

Metered with_meter(const Circuit& circuit, const Placement& placement) {
    const bool ammeter = placement.meter == Meter::Ammeter;
    Element meter;
    meter.kind = ammeter ? ElementKind::Ammeter : ElementKind::Voltmeter;
    meter.a = placement.plus;
    meter.b = placement.minus;
    meter.resistance = ammeter ? kAmmeterResistance : kVoltmeterResistance;
    Metered m{switched_on(circuit), placement.wire};
    if (placement.wire >= 0) {
        m.circuit.elements.at(static_cast<std::size_t>(placement.wire)) = meter;
    } else {
        m.meter = static_cast<int>(m.circuit.elements.size());
        m.circuit.elements.push_back(meter);
    }
    return m;
}

Result place(const Circuit& circuit, const Question& question, const Placement& placement) {
    const Circuit plain = switched_on(circuit);
    const Solution before = solve(plain);
    const Metered m = with_meter(circuit, placement);
    const Solution after = solve(m.circuit);

    Result r;
    r.reading = reading_of(m, after);
    r.meter_current = after.current.at(static_cast<std::size_t>(m.meter));
    bool starved = false;
    for (std::size_t i = 0; i < circuit.elements.size(); ++i) {
        const Element& e = circuit.elements[i];
        r.lit.push_back(e.kind == ElementKind::Part && e.part == PartKind::Bulb &&
                        std::abs(after.current[i]) >= kBulbLightsFrom);
        if (e.kind == ElementKind::Part &&
            std::abs(after.current[i]) < kStarved * std::abs(before.current[i])) {
            starved = true;
        }
    }
    const bool ammeter = placement.meter == Meter::Ammeter;
    const int source = circuit.indices_of(ElementKind::Source).at(0);
    const double supplied = std::abs(before.current.at(static_cast<std::size_t>(source)));
    if (ammeter && std::abs(r.meter_current) > kFlooded * supplied) starved = true;
    // A meter that takes a part's current has bridged it (an ammeter) or broken its line (a
    // voltmeter): the one mistake of each meter that changes the circuit rather than the reading.
    if (starved) {
        r.outcome = ammeter ? Outcome::AmmeterAcross : Outcome::VoltmeterInSeries;
        return r;
    }
    const double scale = ammeter ? before.current.at(static_cast<std::size_t>(source))
                                 : circuit.elements.at(static_cast<std::size_t>(source)).emf;
    if (std::abs(r.reading) < kNothing * std::abs(scale)) {
        r.outcome = Outcome::NoReading;
        return r;
    }
    if (ammeter != (question.quantity == Quantity::Current)) {
        r.outcome = Outcome::WrongMeter;
        return r;
    }
    if (measures(circuit, placement, question.part)) {
        r.reads_part = question.part;
        r.outcome = r.reading > 0 ? Outcome::Right : Outcome::Reversed;
        return r;
    }
    for (int part : circuit.indices_of(ElementKind::Part)) {
        if (part != question.part && measures(circuit, placement, part)) {
            r.reads_part = part;
            r.outcome = Outcome::OtherPart;
            return r;
        }
    }
    r.outcome = Outcome::BothParts;
    return r;
}

QString explain(const Circuit& circuit, const Result& result) {
    const QString text = QString::fromUtf8(texts_of(result.outcome).line);
    if (result.outcome != Outcome::OtherPart) return text;
    return text.arg(circuit.elements.at(static_cast<std::size_t>(result.reads_part)).name);
}

}  // namespace circuit
