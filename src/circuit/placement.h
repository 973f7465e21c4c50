#pragma once

#include <QString>
#include <vector>

#include "circuit/circuit.h"

// Where the pupil puts a meter, and what closing the switch then shows. Everything here is worked
// out by the solver on the circuit with the meter in it; no placement has a scripted answer.
namespace circuit {

enum class Meter { Ammeter, Voltmeter };
enum class Quantity { Current, Voltage };

// A meter either cut into a wire (the wire goes and the meter joins its two ends) or laid across
// two nodes. Either meter can go either way: that is where the mistakes come from.
struct Placement {
    Meter meter = Meter::Ammeter;
    int wire = -1;   // the wire cut, or -1 for a meter across two nodes
    Node plus = 0;   // where the + lead goes
    Node minus = 0;  // where the − lead goes

    // Cut into `wire`; its + lead on the wire's end nearer the source's + side, or the other end.
    static Placement into_wire(const Circuit& circuit, Meter meter, int wire,
                               bool plus_toward_plus);
    static Placement across(Meter meter, Node plus, Node minus);
};

// A meter the pupil is placing: where it goes, and whether the + lead has been chosen yet
// (until then the placement's plus and minus are only its two ends).
struct Placed {
    Placement placement;
    bool polarity_chosen = false;
};

// The circuit with the meter in it and the switch closed. A meter cut into a wire takes the
// wire's place, so every other element keeps its index; one laid across is added at the end.
struct Metered {
    Circuit circuit;
    int meter = -1;
};
Metered with_meter(const Circuit& circuit, const Placement& placement);

// 「豆電球Aに流れる電流」: one quantity of one part (its element index).
struct Question {
    Quantity quantity = Quantity::Current;
    int part = -1;
};

enum class Outcome {
    Right,              // the right meter, in the right place, the right way round
    Reversed,           // the right place, the leads swapped: the needle swings backwards
    AmmeterAcross,      // an ammeter across a part or the source: it takes the current
    VoltmeterInSeries,  // a voltmeter in a wire: it all but stops the current in its line
    OtherPart,          // a right kind of connection on another part
    BothParts,          // across both parts, or in the line both currents share
    NoReading,          // across a wire, the switch or one node: nothing to read
    WrongMeter,         // the ammeter for a voltage, or the voltmeter for a current
};

struct Result {
    Outcome outcome = Outcome::NoReading;
    // The part it reads for Right, Reversed and OtherPart; otherwise -1.
    int reads_part = -1;
    // What the meter shows, signed, in A or V: + when the current enters by its + lead.
    double reading = 0;
    // The current through the meter, signed the same way.
    double meter_current = 0;
    // Per element of the circuit asked about (not the one with the meter): a bulb that lights.
    std::vector<bool> lit;
};

Result place(const Circuit& circuit, const Question& question, const Placement& placement);

// The line a pupil reads for `result` (OtherPart names the part it was put on).
QString explain(const Circuit& circuit, const Result& result);

// A bulb lights when this current or more flows through it; a pupil's bulbs draw a tenth of an
// ampere or so.
inline constexpr double kBulbLightsFrom = 0.02;

}  // namespace circuit
