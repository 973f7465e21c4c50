#pragma once

#include <array>

#include "meter/geometry.h"
#include "meter/range_table.h"

namespace meter {

// The reading of every needle position on each range, computed from the range table: in the
// range's unit, or in tenths of it where the range keeps tenths, so that every entry is held
// exactly.
struct ReadingTable {
    // Index 0 of each column unused: positions count from 1.
    std::array<std::array<double, kPositions + 1>, kRangeCount> columns{};

    void build();
    // `range_no` 1 to kRangeCount; `position` 1 to 31.
    double reading(int range_no, int position) const;
};

}  // namespace meter
