#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace platform {

// The uniform generator behind each new needle position.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void randomize() = 0;  // reseeds from the clock
    virtual float next() = 0;      // uniform in [0, 1)
};

class ClockRandom : public RandomSource {
public:
    void randomize() override;
    float next() override;

private:
    std::mt19937 engine_{std::random_device{}()};
};

// The same sequence for the same seed on every standard library: the engine's output is fixed
// by the standard, and the conversion to [0, 1) is our own, not a distribution's. A printed
// sheet is made again from its seed, on the desktop or in the browser; reseeding from the clock
// would lose it, so randomize() changes nothing.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    void randomize() override {}
    float next() override;

private:
    std::mt19937 engine_;
};

// Hands out a fixed sequence, from its start again when it runs out; reseeding changes nothing,
// so a test decides every needle position of a quiz.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values);
    void randomize() override {}
    float next() override;
    void script(std::vector<float> values);

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
};

}  // namespace platform
