#include "meter/tip_table.h"

#include <cmath>

#include "platform/conversions.h"

namespace meter {

void TipTable::build(std::int16_t pivot_x, std::int16_t pivot_y, std::int16_t needle_len) {
    // The angle is accumulated step by step; no coordinate lies near enough to a rounding tie for
    // the accumulated error to change a pixel.
    double angle = kFirstAngle;
    for (int p = 1; p <= kPositions; ++p) {
        angle += kAngleStep;
        tip_x[p] = platform::cint(needle_len * std::cos(angle) + pivot_x);
        tip_y[p] = platform::cint(pivot_y - needle_len * std::sin(angle));
    }
}

}  // namespace meter
