#pragma once

#include <QStringList>
#include <QStringView>
#include <array>
#include <cstddef>
#include <span>

#include "meter/geometry.h"

namespace meter {

// What a range reads in: what the pupil reads off the dial and keys in, in that unit.
enum class Unit { Volt, Milliampere, Ampere };

// The unit's size in the SI unit of its quantity: 1 mA is 0.001 A.
constexpr double unit_size(Unit unit) { return unit == Unit::Milliampere ? 0.001 : 1; }
// As written after a number: 8.35V, 170mA.
constexpr const char* unit_symbol(Unit unit) {
    switch (unit) {
        case Unit::Milliampere:
            return "mA";
        case Unit::Ampere:
            return "A";
        case Unit::Volt:
            break;
    }
    return "V";
}

// One range of the meter. Everything that differs from range to range is a field here, so that
// a range is added as a row, not as a condition wherever ranges are told apart.
struct Range {
    double full_scale;    // the reading at needle position 1
    double step;          // one division of the scale: for the voltmeter, one needle position
    bool tenths;          // readings kept in tenths, so that every one is a whole number
    const char* caption;  // the menu's button, and the caption over the range's terminal
    const char* label;    // the quiz window's note of the terminal the pupil is wired to
    int slot;  // where the range's − terminal stands on the dial, counted from the left
    Unit unit;
};

// The voltmeter's ranges, the quiz's, indexed by range_no - 1: range_no 1 is 300 V, 2 is 15 V,
// 3 is 3 V.
inline constexpr std::array kRanges = {
    Range{300, 10, false, "３００Ｖ", "３００Ｖに接続", 2, Unit::Volt},
    Range{15, 0.5, false, "１５Ｖ", "１５Ｖに接続", 1, Unit::Volt},
    Range{3, 0.1, true, "３Ｖ", "３Ｖに接続", 0, Unit::Volt},
};

// The ammeter's ranges, from the largest as the voltmeter's: 5 A, 500 mA, 50 mA. The quiz and its
// menu know only the voltmeter's; the practice and the worksheets know both instruments. Their
// captions are in half-width letters, which fit over terminals as close as the voltmeter's.
inline constexpr std::array kAmmeterRanges = {
    Range{5, 0.1, true, "5A", "5Aに接続", 2, Unit::Ampere},
    Range{500, 10, false, "500mA", "500mAに接続", 1, Unit::Milliampere},
    Range{50, 1, false, "50mA", "50mAに接続", 0, Unit::Milliampere},
};

struct Face;

// What an instrument measures, and so how it is connected: a voltmeter across a part, an
// ammeter in the circuit's path. Everything that tells the two apart asks this, not a unit.
enum class InstrumentKind { Voltmeter, Ammeter };

// A meter with its scale, its face and its − terminals: everything that tells one instrument
// from another is a field here, so that an instrument is added as a row and its face. The
// printed scale is the same whatever the terminal: the terminal decides the factor and the unit
// it is read in.
struct Instrument {
    const char* name;               // under the dial: 電圧計, 電流計
    InstrumentKind kind;            // how it is connected, and which questions it is asked
    const char* marked_name;        // the name with its reading, for ふりがな
    const char* quantity;           // what it measures: 電圧, 電流
    const char* option_name;        // on the command line and in the browser's address
    int divisions;                  // of the scale, from zero to full scale
    int printed_full_scale;         // the number printed at full scale: 3, 5
    double zero_position;           // the needle position of zero on the dial
    double positions_per_division;  // how far apart the scale's divisions stand, in positions
    // The scale's ticks run from `first_tick` divisions (left of zero when negative) to full
    // scale, every `ticks_per_long`-th from zero a long one.
    int first_tick;
    int ticks_per_long;
    const Face* face;               // what its meter prints besides the drawn figures
    std::span<const Range> ranges;  // range_no 1 is ranges[0]

    constexpr int range_count() const { return static_cast<int>(ranges.size()); }
    // The needle position `divisions` from zero (fractional, or negative left of zero).
    constexpr double position(double divisions) const {
        return zero_position - divisions * positions_per_division;
    }
    // `range_no` 1 to range_count().
    constexpr const Range& range(int range_no) const {
        return ranges[static_cast<std::size_t>(range_no - 1)];
    }
    // The range_no of the − terminal in `slot` on the dial, counted from the left.
    constexpr int range_no_at_slot(int slot) const {
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            if (ranges[i].slot == slot) return static_cast<int>(i) + 1;
        }
        return 1;  // unreachable: every slot has its terminal
    }
};

// The faces the instruments print, in face.cpp.
extern const Face kVoltmeterFace;
extern const Face kAmmeterFace;

// The voltmeter's scale runs from zero at position 31 to full scale at 1, a position a division,
// with ten divisions more left of zero; the ammeter's fifty divisions fill the whole arc from its
// left end at 41.
inline constexpr Instrument kVoltmeter{.name = "電圧計",
                                       .kind = InstrumentKind::Voltmeter,
                                       .marked_name = "電圧計{でんあつけい}",
                                       .quantity = "電圧",
                                       .option_name = "voltmeter",
                                       .divisions = kZero - 1,
                                       .printed_full_scale = 3,
                                       .zero_position = kZero,
                                       .positions_per_division = 1,
                                       .first_tick = kZero - kLeftEnd,
                                       .ticks_per_long = 5,
                                       .face = &kVoltmeterFace,
                                       .ranges = kRanges};
inline constexpr Instrument kAmmeter{.name = "電流計",
                                     .kind = InstrumentKind::Ammeter,
                                     .marked_name = "電流計{でんりゅうけい}",
                                     .quantity = "電流",
                                     .option_name = "ammeter",
                                     .divisions = 50,
                                     .printed_full_scale = 5,
                                     .zero_position = kLeftEnd,
                                     .positions_per_division = 0.8,
                                     .first_tick = 0,
                                     .ticks_per_long = 5,
                                     .face = &kAmmeterFace,
                                     .ranges = kAmmeterRanges};
// The − terminals by their range_no, for code and tables that name one: the voltmeter's and the
// ammeter's.
inline constexpr int k300V = 1, k15V = 2, k3V = 3;
inline constexpr int k5A = 1, k500mA = 2, k50mA = 3;
static_assert(kVoltmeter.range(k300V).full_scale == 300 &&
                  kVoltmeter.range(k15V).full_scale == 15 &&
                  kVoltmeter.range(k3V).full_scale == 3 &&
                  kAmmeter.range(k5A).unit == Unit::Ampere &&
                  kAmmeter.range(k500mA).full_scale == 500 &&
                  kAmmeter.range(k50mA).full_scale == 50,
              "each name is the range_no of the terminal it names");

// Every instrument, in the order a window offers them.
inline constexpr std::array<const Instrument*, 2> kInstruments{&kVoltmeter, &kAmmeter};
// Both stand on the same dial, which has a − terminal for each range, in slots 0 to
// kTerminalCount - 1 from the left; the + terminal stands right of them.
inline constexpr int kTerminalCount = static_cast<int>(kRanges.size());

// The instrument whose option_name is `name`, exactly; nullptr when there is none.
const Instrument* instrument_named(QStringView name);
// Every instrument's option_name, in the order of kInstruments: for a message that lists them.
QStringList option_names();

// A step in the unit of the reading table: tenths where the range keeps them.
constexpr double table_step(const Range& range) {
    return range.tenths ? range.step * 10 : range.step;
}

// Whether `unit` is one of the quantity `kind` measures: volts for a voltmeter, amperes in either
// size for an ammeter.
constexpr bool reads_in(InstrumentKind kind, Unit unit) {
    return (kind == InstrumentKind::Voltmeter) == (unit == Unit::Volt);
}

// Each step must come out exact in the table's unit, so that a reading stated correctly is found
// equal without a tolerance; every range must read in a unit of what the instrument measures;
// the terminals must stand in distinct slots of the dial; the scale's divisions must fill the
// dial's arc from zero to full scale, and its ticks stay on the arc.
constexpr bool sound(const Instrument& instrument) {
    const std::span<const Range> ranges = instrument.ranges;
    if (ranges.size() != kTerminalCount) return false;
    if (instrument.position(instrument.divisions) != 1) return false;
    if (instrument.position(instrument.first_tick) > kLeftEnd || instrument.first_tick > 0 ||
        instrument.ticks_per_long < 1 || instrument.first_tick % instrument.ticks_per_long != 0) {
        return false;
    }
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        const double scale = r.tenths ? 10 : 1;
        if (table_step(r) * instrument.divisions != r.full_scale * scale) return false;
        if (!reads_in(instrument.kind, r.unit)) return false;
        if (r.slot < 0 || r.slot >= kTerminalCount) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (ranges[j].slot == r.slot) return false;
        }
    }
    return true;
}
constexpr bool all_sound() {
    for (const Instrument* instrument : kInstruments) {
        if (!sound(*instrument)) return false;
    }
    return true;
}
static_assert(all_sound(),
              "a range's step must be a division of its full scale, exact in the table's unit, "
              "in a unit of the instrument's quantity, each range needs a terminal of its own, the "
              "scale must reach full scale, and its "
              "ticks must begin on a long one, at zero or left of it, within the dial's arc");

}  // namespace meter
