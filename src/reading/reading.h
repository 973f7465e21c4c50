#pragma once

#include <QString>
#include <array>
#include <optional>

#include "meter/range_table.h"

namespace platform {
class RandomSource;
}

// A quantity on a terminal, with no window and no marking in sight: the hidden voltage or current
// of a question, where its needle stands on each terminal, the number an entry states and how the
// reading is worked out and written. What the practice marks and the worksheet prints both stand
// on it. It holds for every instrument: its terminals are the ranges of its row of the range
// table, named by their `range_no` (for the voltmeter 1 = 300 V, 2 = 15 V, 3 = 3 V; for the
// ammeter 1 = 5 A, 2 = 500 mA, 3 = 50 mA). A reading and an entry are in the unit of the terminal
// they are read on.
namespace reading {

using meter::Instrument;

// A division is read to a tenth by eye.
inline constexpr int kTenths = 10;

// Every hidden quantity is a whole number of quanta, a hundredth of the finest division of the
// meter (3 V: a division is 0.1 V, a quantum 0.001 V), so its reading on any terminal is exact.
using Quanta = long long;
// The size of a quantum in the SI unit: 0.001 V, 0.00001 A.
double quantum(const Instrument& instrument);

// Quanta in one of the unit of range `range_no`: a whole number, so that an entry is turned into
// quanta by one exact product.
double quanta_per_unit(const Instrument& instrument, int range_no);
// The quanta in one division of range `range_no`: 10000, 500, 100 on the voltmeter.
Quanta division_quanta(const Instrument& instrument, int range_no);
// `q` in the unit of range `range_no`.
double in_unit(const Instrument& instrument, Quanta q, int range_no);

// The range_no of the smallest terminal whose full scale the quantity does not exceed; 0 when it
// exceeds them all.
int best_terminal(const Instrument& instrument, Quanta quantity);

// A question: the quantity of the source, in (the next smaller full scale, the full scale of its
// best terminal], a whole number of hundredths of that terminal's division. Each terminal is the
// best about a third of the time.
Quanta draw_quantity(const Instrument& instrument, platform::RandomSource& random);
// The two random numbers with which draw_quantity draws `quantity` (one it can draw): for a test
// or a picture that needs questions it knows.
std::array<float, 2> values_drawing(const Instrument& instrument, Quanta quantity);

// Where the needle stands for `quantity` on terminal `range_no`: divisions from zero (0 to 30 on
// the voltmeter), or past full scale, when the needle is driven to its stop.
struct Deflection {
    double divisions = 0;
    bool over = false;
};
Deflection deflection(const Instrument& instrument, Quanta quantity, int range_no);
// The needle position of a deflection on the dial (the instrument's zero, 1 full scale,
// fractional between them; the stop beyond full scale when over).
double needle_position(const Instrument& instrument, const Deflection& d);

// What an entry states: its number, read as the quiz reads one, and how many digits it was
// written with after the point (3 for 1.250, 0 for 170), since a reading to a tenth of a
// division says so by the digits it has, a trailing zero included.
struct Entry {
    double value = 0;
    int places = 0;
};
// Nothing when the text holds no digit or a number too large to hold.
std::optional<Entry> read_entry(const QString& text);

// How the reading of `quantity` on terminal `range_no` is worked out, in four lines: the terminal
// and the row of numbers it is read on; the value of its smallest division; the two ticks the
// needle stands between (one when it stands on a tick); the estimate and the reading.
struct WorkedReading {
    int lower_tick = 0;  // divisions from zero
    int upper_tick = 0;  // lower_tick + 1, or lower_tick when the needle stands on it
    int tenths = 0;      // the estimate between them, 0 to 9
    double reading = 0;  // to a tenth of a division, in the terminal's unit
    std::array<QString, 4> lines;
};
WorkedReading work_reading(const Instrument& instrument, Quanta quantity, int range_no);

// The readings accepted for `quantity` on terminal `range_no`, in its unit: the worked reading,
// give or take the one tenth of a division that an eye's estimate may differ by (on 15V for
// 6.70 V, 6.65 to 6.75), and never below zero or past full scale, where no needle can be read.
struct Accepted {
    double low = 0;
    double high = 0;
};
Accepted accepted(const Instrument& instrument, Quanta quantity, int range_no);
// The accepted range as the pupil is told it: 6.65〜6.75V.
QString format_accepted(const Instrument& instrument, const Accepted& a, int range_no);
// The places after the point that a reading to a tenth of a division of `range_no` has: 2 on 3V
// (1.00), 0 on 300V (170).
int tenth_places(const Instrument& instrument, int range_no);

// The name of terminal `range_no` in the pupil's lines, its full scale and unit in half-width
// letters (15V, 500mA, whatever the dial prints over it), and the symbol of its unit (V, mA).
QString terminal_caption(const Instrument& instrument, int range_no);
QString unit_symbol(const Instrument& instrument, int range_no);
// The unit of range `range_no` as the dial prints it, in full-width letters: Ｖ, ｍＡ, Ａ.
QString full_width_unit(const Instrument& instrument, int range_no);
// The range_nos from the largest full scale to the smallest, the order a pupil tries them in.
std::array<int, meter::kTerminalCount> largest_first(const Instrument& instrument);
// A number as the pupil's lines write it: 10, 0.5.
QString plain(double x);

// A reading (in the unit of `range_no`) written to a tenth of its division: 8.35, 1.70, 170.
QString format_reading(const Instrument& instrument, double reading, int range_no);
// The same, followed by the unit: 8.35V, 170mA.
QString format_with_unit(const Instrument& instrument, double reading, int range_no);

}  // namespace reading
