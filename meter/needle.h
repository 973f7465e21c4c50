#pragma once

#include <QPointF>
#include <functional>

#include "meter/tip_table.h"

namespace platform {
class Canvas;
}

namespace meter {

// The needle is a white line drawn in XOR: drawing the same line twice removes it, so showing
// and taking away a needle are one operation and no picture of the dial beneath is needed.
// On a printed page, which has no pixels to flip, the line is drawn once and stays.
class Needle {
public:
    Needle(platform::Canvas& canvas, QPointF pivot, const TipTable& tips)
        : canvas_(canvas), pivot_(pivot), tips_(tips) {}

    // Draws (or removes) the needle line of `position`, 1 to 31; sets the XOR mode it needs.
    void draw(int position);

    // A pause between two steps; returns false when the sweep must stop where it is, drawing
    // nothing more.
    using Step = std::function<bool()>;

    // From zero, where no needle stands, up to `target`, where it stays.
    bool sweepUp(int target, const Step& pause);
    // From `target`, where the needle stands, back to zero, where it stays.
    bool sweepBack(int target, const Step& pause);

private:
    bool show_for_a_step(int position, const Step& pause);

    platform::Canvas& canvas_;
    QPointF pivot_;
    const TipTable& tips_;
};

}  // namespace meter
