#pragma once

#include <QString>
#include <array>
#include <optional>

#include "meter/range_table.h"

namespace platform {
class RandomSource;
}

// The rules of the practice, with no window in sight: the hidden voltage or current of a
// question, where its needle stands on each terminal, whether an entry reads it, what mistake an
// entry shows and how the reading is worked out. They are one set of rules for every instrument:
// its terminals are the ranges of its row of the range table, named by their `range_no` (for the
// voltmeter 1 = 300 V, 2 = 15 V, 3 = 3 V; for the ammeter 1 = 5 A, 2 = 500 mA, 3 = 50 mA). The
// hidden quantity is called the voltage whatever the instrument; a reading and an entry are in
// the unit of the terminal they are read on.
namespace practice {

using meter::Instrument;

// Every hidden voltage is a whole number of quanta, a hundredth of the finest division of the
// meter (3 V: a division is 0.1 V, a quantum 0.001 V), so its reading on any terminal is exact.
using Quanta = long long;
// The size of a quantum in the SI unit: 0.001 V, 0.00001 A.
double quantum(const Instrument& instrument);

// The quanta in one division of range `range_no`: 10000, 500, 100 on the voltmeter.
Quanta division_quanta(const Instrument& instrument, int range_no);
// `q` in the unit of range `range_no`.
double in_unit(const Instrument& instrument, Quanta q, int range_no);

// The range_no of the smallest terminal whose full scale the voltage does not exceed; 0 when it
// exceeds them all.
int best_terminal(const Instrument& instrument, Quanta voltage);

// A question: the voltage of the source, in (the next smaller full scale, the full scale of its
// best terminal], a whole number of hundredths of that terminal's division. Each terminal is the
// best about a third of the time.
Quanta draw_voltage(const Instrument& instrument, platform::RandomSource& random);
// The two random numbers with which draw_voltage draws `voltage` (one it can draw): for a test or
// a picture that needs questions it knows.
std::array<float, 2> values_drawing(const Instrument& instrument, Quanta voltage);

// Where the needle stands for `voltage` on terminal `range_no`: divisions from zero (0 to 30 on
// the voltmeter), or past full scale, when the needle is driven to its stop.
struct Deflection {
    double divisions = 0;
    bool over = false;
};
Deflection deflection(const Instrument& instrument, Quanta voltage, int range_no);
// The needle position of a deflection on the dial (the instrument's zero, 1 full scale,
// fractional between them; the stop beyond full scale when over).
double needle_position(const Instrument& instrument, const Deflection& d);

// The number an entry states, read as the quiz reads one; nothing when it holds no digit or a
// number too large to hold.
std::optional<double> read_entry(const QString& text);

// Whether `entry` (in the terminal's unit) reads `voltage` on terminal `range_no`: within 0.2 of
// its division.
bool reads(const Instrument& instrument, double entry, Quanta voltage, int range_no);

enum class Mark {
    None,
    Right,  // ○ read right on the best terminal
    Fair,   // △ read right on a larger terminal than needed
    Wrong,  // ×
};
// The mark of `entry` for `voltage` read on terminal `range_no`, which must not be over.
Mark mark(const Instrument& instrument, double entry, Quanta voltage, int range_no);

enum class Mistake {
    None,            // fits no kind below
    PrintedNumber,   // the printed number 0 to 3, without the terminal's factor
    OtherTerminal,   // the reading of another terminal for this needle
    FactorOff,       // right digits, 10 or 100 times too large or too small
    UnitSlip,        // right digits in the other unit's size: 0.17 for 170 mA, 1700 for 1.7 A
    OneDivisionOff,  // one division more or less
    NoEstimate,      // a tick the needle stands between, with no estimated tenth
};
inline constexpr int kMistakeKinds = 7;

struct Diagnosis {
    Mistake kind = Mistake::None;
    int other_range_no = 0;  // OtherTerminal: whose reading it was
    double factor = 1;       // FactorOff: entry / reading, 10, 100, 0.1 or 0.01
};
// The first kind of mistake (in the order of `Mistake`) that `entry` fits within the tolerance,
// for a wrong entry of `voltage` on terminal `range_no`.
Diagnosis diagnose(const Instrument& instrument, double entry, Quanta voltage, int range_no);
// One line, in a pupil's words, that says what went wrong.
QString explanation(const Instrument& instrument, const Diagnosis& diagnosis, int range_no);
// The name of a mistake kind in the round's summary.
QString mistake_name(Mistake kind);
// After △: a smaller terminal would read more finely.
QString fair_hint(const Instrument& instrument, int best_range_no);

// How the reading of `voltage` on terminal `range_no` is worked out, in four lines: the terminal
// and its full scale; the value of one division; the two ticks the needle stands between (one
// when it stands on a tick); the estimate and the reading.
struct WorkedReading {
    int lower_tick = 0;  // divisions from zero
    int upper_tick = 0;  // lower_tick + 1, or lower_tick when the needle stands on it
    int tenths = 0;      // the estimate between them, 0 to 9
    double reading = 0;  // to a tenth of a division, in the terminal's unit
    std::array<QString, 4> lines;
};
WorkedReading work_reading(const Instrument& instrument, Quanta voltage, int range_no);

// A reading (in the unit of `range_no`) written to a tenth of its division: 8.35, 1.70, 170.
QString format_reading(const Instrument& instrument, double reading, int range_no);
// The same, followed by the unit: 8.35V, 170mA.
QString format_with_unit(const Instrument& instrument, double reading, int range_no);

}  // namespace practice
