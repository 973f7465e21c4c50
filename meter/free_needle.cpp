#include "meter/free_needle.h"

#include <algorithm>
#include <cmath>

#include "meter/geometry.h"
#include "meter/palette.h"
#include "platform/canvas.h"
#include "platform/conversions.h"

namespace meter {
namespace {

constexpr double kDivision = 1.0;

}  // namespace

QPoint needle_tip(QPointF pivot, int needle_len, double position) {
    const double angle = kFirstAngle + position * kAngleStep;
    return {platform::cint(needle_len * std::cos(angle) + pivot.x()),
            platform::cint(pivot.y() - needle_len * std::sin(angle))};
}

FreeNeedle::FreeNeedle(platform::Canvas& canvas, QPointF pivot, int needle_len, double zero)
    : canvas_(canvas), pivot_(pivot), needle_len_(needle_len), zero_(zero), position_(zero) {}

double FreeNeedle::on_dial(double position) const {
    return std::clamp(position, kStopPosition, zero_);
}

void FreeNeedle::draw() {
    canvas_.setDrawMode(platform::DrawMode::Xor);
    canvas_.line(pivot_, QPointF(tip_), kWhite);
}

void FreeNeedle::place(double position) {
    remove();
    position_ = on_dial(position);
    tip_ = needle_tip(pivot_, needle_len_, position_);
    draw();
    shown_ = true;
}

void FreeNeedle::rezero(double zero) {
    remove();
    zero_ = zero;
    position_ = zero;
}

void FreeNeedle::remove() {
    if (!shown_) return;
    draw();
    shown_ = false;
}

// The target and the needle are read afresh at every step: a pause may change where the needle
// is heading, or place it elsewhere.
bool FreeNeedle::sweepTo(const std::function<double()>& target, const Step& pause) {
    for (;;) {
        const double goal = on_dial(target());
        const double distance = goal - position_;
        if (std::abs(distance) <= kDivision) {
            place(goal);
            return true;
        }
        place(position_ + std::copysign(kDivision, distance));
        if (!pause()) return false;
    }
}

}  // namespace meter
