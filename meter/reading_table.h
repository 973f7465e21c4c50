#pragma once

#include <array>

#include "meter/geometry.h"

namespace meter {

// The reading of every needle position on each range: `scale_300` and `scale_15` in volts,
// `scale_3` in tenths of a volt, so that every entry is held exactly.
struct ReadingTable {
    std::array<double, kPositions + 1> scale_300{};  // index 0 unused: positions count from 1
    std::array<double, kPositions + 1> scale_15{};
    std::array<double, kPositions + 1> scale_3{};

    void build();
    // `range_no` 1 = 300 V, 2 = 15 V, 3 = 3 V; `position` 1 to 31.
    double reading(int range_no, int position) const;
};

}  // namespace meter
