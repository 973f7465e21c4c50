#pragma once

#include <vector>

namespace bench {

// The middle value, or the mean of the two middle ones; NaN for no values at all.
double median(std::vector<double> values);

// The largest value; NaN for no values at all.
double maximum(const std::vector<double>& values);

// The value a share `q` (0 to 1) of the way up the sorted values, between two neighbours in
// proportion: q = 0.5 is the median, 0 the least, 1 the largest. NaN for no values at all.
double quantile(std::vector<double> values, double q);

}  // namespace bench
