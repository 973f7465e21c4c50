#pragma once

#include <QString>

#include "reading/reading.h"

// How the practice marks an entry, with no window in sight: whether it reads the hidden quantity,
// its mark, what mistake it shows, and the lines that tell the pupil so. An entry is in the unit of
// the terminal it is read on.
namespace practice {

using meter::Instrument;
using reading::Quanta;

// Whether `entry` (in the terminal's unit) reads `quantity` on terminal `range_no`: within 0.2 of
// its division.
bool reads(const Instrument& instrument, double entry, Quanta quantity, int range_no);

enum class Mark {
    None,
    Right,  // ○ read right on the best terminal
    Fair,   // △ read right on a larger terminal than needed
    Wrong,  // ×
};
// The mark of `entry` for `quantity` read on terminal `range_no`, which must not be over.
Mark mark(const Instrument& instrument, double entry, Quanta quantity, int range_no);

enum class Mistake {
    None,            // fits no kind below
    PrintedNumber,   // the printed number 0 to 3, without the terminal's factor
    OtherTerminal,   // the reading of another terminal for this needle
    FactorOff,       // right digits, 10 or 100 times too large or too small
    UnitSlip,        // right digits in the other unit's size: 0.17 for 170 mA, 1700 for 1.7 A
    OneDivisionOff,  // one division more or less
    NoEstimate,      // a tick the needle stands between, with no estimated tenth
};
inline constexpr int kMistakeKinds = 7;

struct Diagnosis {
    Mistake kind = Mistake::None;
    int other_range_no = 0;  // OtherTerminal: whose reading it was
    double factor = 1;       // FactorOff: entry / reading, 10, 100, 0.1 or 0.01
};
// The first kind of mistake (in the order of `Mistake`) that `entry` fits within the tolerance,
// for a wrong entry of `quantity` on terminal `range_no`.
Diagnosis diagnose(const Instrument& instrument, double entry, Quanta quantity, int range_no);
// One line, in a pupil's words, that says what went wrong.
QString explanation(const Instrument& instrument, const Diagnosis& diagnosis, int range_no);
// The name of a mistake kind in the round's summary.
QString mistake_name(Mistake kind);
// After △: a smaller terminal would read more finely.
QString fair_hint(const Instrument& instrument, int best_range_no);

}  // namespace practice
