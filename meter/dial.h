#pragma once

#include <QPointF>

namespace platform {
class Form;
}

namespace meter {

// The drawn meter, in two halves because the window's own captions inside the disc must be
// repainted between them. Both set the copy mode they draw in, whatever mode the window was
// left in, and draw over whatever it shows.

// The 41 scale lines from the pivot, then the black disc that leaves only their outer ends.
void draw_scale(platform::Form& form, QPointF pivot, int needle_len);

// The dial frame, the body, the four terminals and their posts.
void draw_body(platform::Form& form);

}  // namespace meter
