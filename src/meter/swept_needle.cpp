#include "meter/swept_needle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "meter/geometry.h"

namespace meter {

SweptNeedle::SweptNeedle(double zero, Moved moved)
    : zero_(zero), position_(zero), moved_(std::move(moved)) {}

double SweptNeedle::on_dial(double position) const {
    return std::clamp(position, kStopPosition, zero_ + back_);
}

void SweptNeedle::setBackStop(double positions) { back_ = positions; }

void SweptNeedle::place(double position) {
    position_ = on_dial(position);
    shown_ = true;
    moved_();
}

void SweptNeedle::remove() {
    if (!shown_) return;
    shown_ = false;
    moved_();
}

void SweptNeedle::rezero(double zero) {
    zero_ = zero;
    position_ = zero;
    remove();
}

// The target and the needle are read afresh at every step: a pause may change where the needle
// is heading, or place it elsewhere.
bool SweptNeedle::sweepTo(const std::function<double()>& target, const Step& pause) {
    constexpr double kStep = 1.0;
    for (;;) {
        const double goal = on_dial(target());
        const double distance = goal - position_;
        if (std::abs(distance) <= kStep) {
            place(goal);
            return true;
        }
        place(position_ + std::copysign(kStep, distance));
        if (!pause()) return false;
    }
}

}  // namespace meter
