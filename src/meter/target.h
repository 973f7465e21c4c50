#pragma once

namespace platform {
class RandomSource;
}

namespace meter {

// A question's needle position is the integer part of this many times a uniform draw.
inline constexpr float kAsked = 30.0f;

// The needle position of a new question, uniform over 1 to 29: the generator is reseeded, and a
// draw of zero is drawn again. Positions 30 and 31 lie too near zero to be asked.
int draw_target(platform::RandomSource& random);

// The draw that stops the needle at `position`, 1 to 29: for tests and tools that script the
// questions.
constexpr float value_for_position(int position) {
    return (static_cast<float>(position) + 0.5f) / kAsked;
}

}  // namespace meter
