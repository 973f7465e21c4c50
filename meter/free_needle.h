#pragma once

#include <QPoint>
#include <QPointF>
#include <functional>

#include "meter/geometry.h"

namespace platform {
class Canvas;
}

namespace meter {

// Where the tip of the needle stands at `position` (fractional, 31 zero, 1 full scale, down to
// the stop), rounded to whole pixels: the line of a whole position ends where the quiz's needle
// has always ended.
QPoint needle_tip(QPointF pivot, int needle_len, double position);

// The needle of every window: it stands at any position between zero and the stop past full
// scale, and is always on the dial once placed; a sweep moves it one division a step toward a
// target that may change while it moves, and the quiz steps it through whole positions. It is a
// white line drawn in XOR: drawing the same line twice takes it away, so it needs no picture of
// the dial beneath; it sets the XOR mode each time it draws. On a printed page, which has no
// pixels to flip, the line is drawn once and stays.
class FreeNeedle {
public:
    // `zero` is the position of the scale's zero: the voltmeter's kZero, the ammeter's left end.
    FreeNeedle(platform::Canvas& canvas, QPointF pivot, int needle_len, double zero = kZero);

    using Step = std::function<bool()>;  // a pause; false: stop where you are

    // Positions beyond zero or the stop are taken as zero or the stop.
    void place(double position);  // draws it at `position`, the one shown taken away first
    void remove();                // takes it away; nothing when none is shown
    bool shown() const { return shown_; }
    // For another scale drawn beneath: the needle taken away, to stand next at its zero.
    void rezero(double zero);
    // Where it stands, or last stood; zero before it is first placed.
    double position() const { return position_; }

    // Moves toward target(), asked again before every step, one division (1.0) a step, the last
    // step shorter, with `pause` after every step that did not reach the target. True when it
    // stands at the target; false when a pause said stop: it then stays shown where it is.
    // A needle not shown starts from where it last stood, showing from its first step on.
    bool sweepTo(const std::function<double()>& target, const Step& pause);

private:
    void draw();
    double on_dial(double position) const;

    platform::Canvas& canvas_;
    QPointF pivot_;
    int needle_len_;
    double zero_;
    double position_;
    QPoint tip_;  // of the line drawn, which the same line drawn again takes away
    bool shown_ = false;
};

}  // namespace meter
