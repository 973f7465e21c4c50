#pragma once

namespace platform {
class RandomSource;
}

namespace meter {

// The needle position of a new question, uniform over 1 to 29: the generator is reseeded, and a
// draw of zero is drawn again. Positions 30 and 31 lie too near zero to be asked.
int draw_target(platform::RandomSource& random);

}  // namespace meter
