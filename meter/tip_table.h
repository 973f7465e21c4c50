#pragma once

#include <QPoint>
#include <array>
#include <cstdint>

#include "meter/geometry.h"

namespace meter {

// Pixel coordinates of the needle's tip at each position, 1 to 31.
struct TipTable {
    std::array<std::int16_t, kPositions + 1> tip_x{};  // index 0 unused
    std::array<std::int16_t, kPositions + 1> tip_y{};

    void build(std::int16_t pivot_x, std::int16_t pivot_y, std::int16_t needle_len);
    QPoint tip(int position) const { return {tip_x.at(position), tip_y.at(position)}; }
};

}  // namespace meter
