/*
 * Supplies the needle positions' random numbers, from a Mersenne Twister or from a list given
 * beforehand. Both engine-backed sources share one conversion to a float, so equal engine states
 * give equal values.
 */
#include "platform/random_source.h"

#include <chrono>
#include <utility>

namespace platform {
namespace {

// 24 random bits fill a float's mantissa exactly, so the value can never round up to 1.
float unit_interval(std::mt19937& engine) {
    constexpr float scale = 1.0f / (1 << 24);
    // The largest draw, 16777215, gives 16777215 / 16777216, still below 1.
    return static_cast<float>(engine() >> 8) * scale;
}

}  // namespace

void ClockRandom::randomize() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Folds the count's upper half into the 32 bits that the seed keeps.
    engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

float ClockRandom::next() { return unit_interval(engine_); }

float SeededRandom::next() { return unit_interval(engine_); }

ScriptedRandom::ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}

float ScriptedRandom::next() {
    if (values_.empty()) return 0.0f;
    const float value = values_[next_];
    // Three values are read at 0, 1, 2, then 0 again.
    next_ = (next_ + 1) % values_.size();
    return value;
}

void ScriptedRandom::script(std::vector<float> values) {
    values_ = std::move(values);
    next_ = 0;
}

}  // namespace platform
