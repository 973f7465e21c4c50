#pragma once

#include <QLine>
#include <QRect>
#include <array>
#include <span>

#include "meter/range_table.h"

namespace meter {

// A text printed on the meter: where it stands, in the meter's pixels, and the size of its face.
struct FaceText {
    const char* text;
    QRect at;
    double points;
};

// What is printed on an instrument's meter besides the drawn figures; an instrument holds its own.
// A window shows these as its own captions over the drawing; a printed sheet draws them as text in
// the same places.
struct Face {
    std::span<const FaceText> numbers;  // of the scale, from the left
    FaceText unit;                      // the unit on the dial, with a line under it
    QLine underline;
    int underline_width;
    FaceText name;      // under the dial: 電圧計, 電流計
    FaceText polarity;  // over the + terminal
    // Over the − terminals, from the left; the text is the caption of the range wired to each.
    std::array<FaceText, kTerminalCount> captions;
};

}  // namespace meter
