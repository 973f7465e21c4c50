#pragma once

#include <QPoint>
#include <QPointF>
#include <functional>

#include "meter/geometry.h"
#include "meter/swept_needle.h"

namespace platform {
class Canvas;
}

namespace meter {

// Where the tip of the needle stands at `position` (fractional, 31 zero, 1 full scale, down to
// the stop), rounded to whole pixels: the line of a whole position ends where the quiz's needle
// has always ended.
QPoint needle_tip(QPointF pivot, int needle_len, double position);

// The needle of the quiz's dial: a SweptNeedle's motion (any position between zero and the stop
// past full scale, a sweep one division a step toward a target that may change while it moves),
// drawn as a white line in XOR: drawing the same line twice takes it away, so it needs no picture
// of the dial beneath; it sets the XOR mode each time it draws. On a printed page, which has no
// pixels to flip, the line is drawn once and stays.
class FreeNeedle {
public:
    // `zero` is the position of the scale's zero: the voltmeter's kZero, the ammeter's left end.
    FreeNeedle(platform::Canvas& canvas, QPointF pivot, int needle_len, double zero = kZero);
    // Its motion draws through `this`.
    FreeNeedle(const FreeNeedle&) = delete;
    FreeNeedle& operator=(const FreeNeedle&) = delete;

    using Step = SweptNeedle::Step;

    // Positions beyond zero or the stop are taken as zero or the stop.
    void place(double position) { motion_.place(position); }  // the one shown taken away first
    void remove() { motion_.remove(); }  // takes it away; nothing when none is shown
    bool shown() const { return motion_.shown(); }
    // For another scale drawn beneath: the needle taken away, to stand next at its zero.
    void rezero(double zero) { motion_.rezero(zero); }
    // Where it stands, or last stood; zero before it is first placed.
    double position() const { return motion_.position(); }

    // As SweptNeedle::sweepTo. A needle not shown starts from where it last stood, showing from
    // its first step on.
    bool sweepTo(const std::function<double()>& target, const Step& pause) {
        return motion_.sweepTo(target, pause);
    }

private:
    void draw();
    // After every move: the line drawn is taken away, and the one where the needle now stands,
    // if shown, drawn.
    void moved();

    platform::Canvas& canvas_;
    QPointF pivot_;
    int needle_len_;
    QPoint tip_;          // of the line drawn, which the same line drawn again takes away
    bool drawn_ = false;  // whether that line is on the canvas
    SweptNeedle motion_;
};

}  // namespace meter
