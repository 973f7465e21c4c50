#pragma once

#include <array>

#include "meter/geometry.h"
#include "meter/range_table.h"

namespace meter {

// The reading of every whole needle position on each range of an instrument, computed from its
// row of the range table: in the range's unit, or in tenths of it where the range keeps tenths,
// so that every entry is held exactly.
struct ReadingTable {
    // Index 0 of each column unused: positions count from 1.
    std::array<std::array<double, kPositions + 1>, kTerminalCount> columns{};

    void build(const Instrument& instrument);
    // `range_no` 1 to the instrument's range_count(); `position` 1 to 31.
    double reading(int range_no, int position) const;
};

}  // namespace meter
