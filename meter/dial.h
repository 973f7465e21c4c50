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

// The 41 scale lines from the pivot, then the black disc that leaves only their outer ends.
// The 41 ticks are numbered by the needle position they stand at: 1 at full scale, 31 at zero,
// up to 41 at the left end. Highlighted ticks are drawn in kHighlight.
void draw_scale(platform::Canvas& canvas, QPointF pivot, int needle_len,
                std::span<const int> highlighted = {});
// The scale of `instrument`, its ticks numbered by divisions from zero (on the voltmeter, those
// left of zero negative): the voltmeter's is the scale above, the ammeter's its 51 ticks over the
// same arc, a long one every fifth. Ticks `lit` are drawn in kHighlight and run into the disc.
void draw_scale(platform::Canvas& canvas, const Instrument& instrument, QPointF pivot,
                int needle_len, std::span<const int> lit = {});

// The dial frame, the body, the four terminals and their posts.
void draw_body(platform::Canvas& canvas);

enum class TerminalLook { Plain, Connected, Overflow };

// Redraws the range terminal in `slot` (0 to kRangeCount - 1, from the left) with its post, in
// `look`: Plain as the body draws it, Connected in kYellow with its lead running up out of the
// meter, Overflow in kLightRed with its lead. A Plain terminal has no lead; one drawn before is
// taken away.
void draw_terminal(platform::Canvas& canvas, int slot, TerminalLook look);

// The positive terminal's lead, in kLightRed.
void draw_positive_lead(platform::Canvas& canvas);

// Where a click connects the terminal in `slot`: the terminal, its post and the caption under
// it, in the meter's coordinates.
QRect terminal_area(int slot);
QRect terminal_area(const Instrument& instrument, int slot);

// The leads reach this far above the meter's top edge (meter coordinates, y negative).
inline constexpr int kLeadTop = -40;
inline constexpr int kLeadWidth = 3;

}  // namespace meter
