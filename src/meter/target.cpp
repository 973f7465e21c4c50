/*
 * Draws a question's needle position by rejection: one reseeding, then fresh draws until one is
 * not zero.
 */
#include "meter/target.h"

#include "platform/conversions.h"
#include "platform/random_source.h"

namespace meter {

int draw_target(platform::RandomSource& random) {
    random.randomize();
    int target = 0;
    while (target == 0) target = platform::int_part(kAsked * random.next());
    return target;
}

}  // namespace meter
