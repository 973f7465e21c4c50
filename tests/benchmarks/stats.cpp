/*
 * Order statistics for lists of measured figures; median and quantile take copies because they
 * reorder the values.
 */
#include "benchmarks/stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bench {

double median(std::vector<double> values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // A full sort is not needed: this leaves nothing larger before the middle. For 4, 1, 3, 2 the
    // middle is 3 and the largest before it 2, so the median is 2.5.
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    // The lower middle value is the largest of those before the upper one.
    return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

double maximum(const std::vector<double>& values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    return *std::max_element(values.begin(), values.end());
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    // Four values and q = 0.25 give position 0.75, three quarters of the way from the first value
    // to the second.
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At q = 1 nothing lies above, so the last value serves as both neighbours.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

}  // namespace bench
