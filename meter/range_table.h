#pragma once

#include <array>
#include <cstddef>

#include "meter/geometry.h"

namespace meter {

// What a range reads in; the ammeter's rows will add their own unit.
enum class Unit { Volt };

// One range of the meter. Everything that differs from range to range is a field here, so that
// a range is added as a row, not as a condition wherever ranges are told apart.
struct Range {
    double full_scale;    // the reading at needle position 1
    double step;          // one needle position: a thirtieth of full scale
    bool tenths;          // readings kept in tenths, so that every one is a whole number
    const char* caption;  // the menu's button, and the caption over the range's terminal
    const char* label;    // the quiz window's note of the terminal the pupil is wired to
    int terminal;         // the range's terminal on the dial, counted from the left
    Unit unit;
};

// Indexed by range_no - 1: range_no 1 is 300 V, 2 is 15 V, 3 is 3 V.
inline constexpr std::array kRanges = {
    Range{300, 10, false, "３００Ｖ", "３００Ｖに接続", 2, Unit::Volt},
    Range{15, 0.5, false, "１５Ｖ", "１５Ｖに接続", 1, Unit::Volt},
    Range{3, 0.1, true, "３Ｖ", "３Ｖに接続", 0, Unit::Volt},
};
inline constexpr int kRangeCount = static_cast<int>(kRanges.size());

// A step in the unit of the reading table: tenths where the range keeps them.
constexpr double table_step(const Range& range) {
    return range.tenths ? range.step * 10 : range.step;
}

// Each step must come out exact in the table's unit, so that a reading stated correctly is found
// equal without a tolerance; and the terminals must be distinct places on the dial.
constexpr bool sound(const std::array<Range, kRanges.size()>& ranges) {
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        const double scale = r.tenths ? 10 : 1;
        if (table_step(r) * (kZero - 1) != r.full_scale * scale) return false;
        if (r.terminal < 0 || r.terminal >= static_cast<int>(ranges.size())) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (ranges[j].terminal == r.terminal) return false;
        }
    }
    return true;
}
static_assert(sound(kRanges),
              "a range's step must be a thirtieth of its full scale, exact in "
              "the table's unit, and each range needs a terminal of its own");

// `range_no` 1 to kRangeCount.
inline const Range& range(int range_no) {
    return kRanges.at(static_cast<std::size_t>(range_no - 1));
}

// The range_no of the range wired to the dial's terminal `terminal`, counted from the left.
constexpr int range_no_at_terminal(int terminal) {
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        if (kRanges[i].terminal == terminal) return static_cast<int>(i) + 1;
    }
    return 1;  // unreachable: every terminal has its range
}

// The range wired to the dial's terminal `terminal`.
constexpr const Range& range_at_terminal(int terminal) {
    return kRanges[static_cast<std::size_t>(range_no_at_terminal(terminal) - 1)];
}

}  // namespace meter
