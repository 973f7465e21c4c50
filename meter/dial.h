#pragma once

#include <QPointF>
#include <QRect>
#include <span>

namespace platform {
class Canvas;
}

namespace meter {

struct Instrument;

// The drawn meter, in two halves because the window's own captions inside the disc must be
// repainted between them. Every figure here sets the copy mode it draws in, whatever mode the
// canvas was left in, and draws over whatever it shows. The disc covers part of the frames, so
// a scale drawn again is followed by the body, and the body by the terminals' looks and leads;
// a needle shown is taken away before and placed again after.

// The scale of `instrument`: its ticks from the pivot, each numbered by divisions from zero
// (negative left of zero) and drawn as the instrument's tick rule says, a long one every so
// many; then the black disc that leaves only their outer ends. Ticks `lit` are drawn in
// kHighlight and run into the disc.
void draw_scale(platform::Canvas& canvas, const Instrument& instrument, QPointF pivot,
                int needle_len, std::span<const int> lit = {});

// The dial frame, the body, the four terminals and their posts.
void draw_body(platform::Canvas& canvas);

enum class TerminalLook { Plain, Connected, Overflow };

// Redraws the range terminal in `slot` (0 to kTerminalCount - 1, from the left) with its post, in
// `look`: Plain as the body draws it, Connected in kYellow with its lead running up out of the
// meter, Overflow in kLightRed with its lead. A Plain terminal has no lead; one drawn before is
// taken away.
void draw_terminal(platform::Canvas& canvas, int slot, TerminalLook look);

// The positive terminal's lead, in kLightRed.
void draw_positive_lead(platform::Canvas& canvas);

// Where a click connects the terminal in `slot`: the terminal, its post and the caption under
// it, in the meter's coordinates.
QRect terminal_area(const Instrument& instrument, int slot);

// The leads reach this far above the meter's top edge (meter coordinates, y negative).
inline constexpr int kLeadTop = -40;
inline constexpr int kLeadWidth = 3;

}  // namespace meter
