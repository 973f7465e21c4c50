#pragma once

#include <vector>

namespace bench {

// The middle value, or the mean of the two middle ones; NaN for no values at all.
double median(std::vector<double> values);

// The largest value; NaN for no values at all.
double maximum(const std::vector<double>& values);

}  // namespace bench
