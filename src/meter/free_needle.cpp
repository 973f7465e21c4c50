/*
 * Draws the needle as an XOR line that follows its motion: the motion calls moved(), which takes
 * the old line away and draws one to the new tip.
 */
#include "meter/free_needle.h"

#include <cmath>

#include "meter/geometry.h"
#include "meter/palette.h"
#include "platform/canvas.h"
#include "platform/conversions.h"

namespace meter {

QPoint needle_tip(QPointF pivot, int needle_len, double position) {
    const double angle = kFirstAngle + position * kAngleStep;
    return {platform::cint(needle_len * std::cos(angle) + pivot.x()),
            platform::cint(pivot.y() - needle_len * std::sin(angle))};
}

FreeNeedle::FreeNeedle(platform::Canvas& canvas, QPointF pivot, int needle_len, double zero)
    : canvas_(canvas), pivot_(pivot), needle_len_(needle_len), motion_(zero, [this] { moved(); }) {}

void FreeNeedle::draw() {
    canvas_.setDrawMode(platform::DrawMode::Xor);
    canvas_.line(pivot_, QPointF(tip_), kWhite);
}

void FreeNeedle::moved() {
    // Must run before tip_ changes, because only the identical line drawn again restores the
    // pixels beneath it.
    if (drawn_) draw();
    drawn_ = motion_.shown();
    if (!drawn_) return;
    tip_ = needle_tip(pivot_, needle_len_, motion_.position());
    draw();
}

}  // namespace meter
