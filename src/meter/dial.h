#pragma once

#include <QPointF>
#include <span>

namespace platform {
class Canvas;
}

namespace meter {

struct Instrument;

// The quiz's drawn meter, in two halves because the window's own captions inside the disc must be
// repainted between them. Every figure here sets the copy mode it draws in, whatever mode the
// canvas was left in, and draws over whatever it shows. The disc covers part of the frames, so
// a scale drawn again is followed by the body; a needle shown is taken away before and placed
// again after. The practice and the sheets draw the textbook meter instead (textbook.h).

// The scale of `instrument`: its ticks from the pivot, each numbered by divisions from zero
// (negative left of zero) and drawn as the instrument's tick rule says, a long one every so
// many; then the black disc that leaves only their outer ends. Ticks `lit` are drawn in
// kHighlight and run into the disc.
void draw_scale(platform::Canvas& canvas, const Instrument& instrument, QPointF pivot,
                int needle_len, std::span<const int> lit = {});

// The dial frame, the body, the four terminals and their posts.
void draw_body(platform::Canvas& canvas);

}  // namespace meter
