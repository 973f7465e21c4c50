#include "meter/needle.h"

#include "meter/palette.h"
#include "platform/canvas.h"

namespace meter {

void Needle::draw(int position) {
    canvas_.setDrawMode(platform::DrawMode::Xor);
    canvas_.line(pivot_, QPointF(tips_.tip(position)), kWhite);
}

bool Needle::show_for_a_step(int position, const Step& pause) {
    draw(position);
    if (!pause()) return false;
    draw(position);
    return true;
}

bool Needle::sweepUp(int target, const Step& pause) {
    for (int p = kZero; p > target; --p) {
        if (!show_for_a_step(p, pause)) return false;
    }
    draw(target);
    return true;
}

bool Needle::sweepBack(int target, const Step& pause) {
    draw(target);
    for (int p = target + 1; p < kZero; ++p) {
        if (!show_for_a_step(p, pause)) return false;
    }
    draw(kZero);
    return true;
}

}  // namespace meter
