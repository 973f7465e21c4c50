#pragma once

#include <QString>

#include "lesson/round.h"
#include "reading/reading.h"
#include "results/result_code.h"

// How the practice marks an entry, with no window in sight: whether it reads the hidden quantity,
// its mark, what mistake it shows, and the lines that tell the pupil so. An entry is in the unit of
// the terminal it is read on.
namespace marking {

using meter::Instrument;
using reading::Entry;
using reading::Quanta;

// Whether the number `entry` (in the terminal's unit) reads `quantity` on terminal `range_no`: it
// lies in the accepted range, the worked reading give or take a tenth of a division.
bool reads(const Instrument& instrument, double entry, Quanta quantity, int range_no);

using lesson::Mark;
// The mark of `entry` for `quantity` read on terminal `range_no`, which must not be over. A
// number in the accepted range earns ○ or △ only when it is written to the place of a tenth of a
// division, a trailing zero included: 1.00 on 3V, where 1 could mean anything from 0.5 to 1.5.
Mark mark(const Instrument& instrument, const Entry& entry, Quanta quantity, int range_no);

// The kinds of mistake in the order they are looked for, so that where one wrong number fits two
// kinds the one that tells the pupil most names it.
enum class Mistake {
    None,              // fits no kind below
    NoTenth,           // the right number without the digit of the tenth: 1 or 1.0 for 1.00
    NoEstimate,        // one of the two ticks the needle stands between, with nothing estimated
    CountedDivisions,  // the number of divisions from zero, not the quantity: 27.6 for 13.80 V
    OtherRow,          // the needle read on another terminal's row: 167 for 8.35 V on 15V
    RowOrPoint,        // another terminal's row that is also ten or a hundred times off
    FactorOff,         // right digits, 10 or 100 times too large or too small
    UnitSlip,          // right digits in the other unit's size: 0.17 for 170 mA, 1700 for 1.7 A
    OneDivisionOff,    // one division more or less
};
inline constexpr int kMistakeKinds = 9;

struct Diagnosis {
    Mistake kind = Mistake::None;
    int other_range_no = 0;  // OtherRow, RowOrPoint: the terminal whose row it was read on
    double factor = 1;       // but for None and the first three: entry / reading, 20, 0.001, ...
    double reading = 0;      // the worked reading, in the terminal's unit
    double divisions = 0;    // the worked reading in divisions from zero, to a tenth
};
// The first kind of mistake (in the order of `Mistake`) that `entry` fits, each within a tenth of
// the division it would have been read in, for a wrong entry of `quantity` on terminal `range_no`.
Diagnosis diagnose(const Instrument& instrument, const Entry& entry, Quanta quantity, int range_no);
// A line or two, in a pupil's words, that say what went wrong.
QString explanation(const Instrument& instrument, const Diagnosis& diagnosis, int range_no);
// The name of a mistake kind in the round's summary.
QString mistake_name(Mistake kind);
// After △: why a smaller terminal would have been better, or, when the needle hardly moved, that
// it must be changed.
QString fair_hint(const Instrument& instrument, Quanta quantity, int range_no);

// ○, △, ×, or nothing for None.
QString mark_symbol(Mark mark);
// What the window says of an entry marked `mark` on terminal `range_no`: the large verdict, with
// the reading that is right (written as the worked reading writes it), and the line or two under
// it (none after ○).
struct Feedback {
    QString verdict;
    QString explanation;
};
Feedback feedback(const Instrument& instrument, Mark mark, const Diagnosis& diagnosis,
                  Quanta quantity, int range_no, double right_reading);
// After ×: the readings that would have been right, 「6.65〜6.75Vなら正解です。」
QString accepted_line(const Instrument& instrument, Quanta quantity, int range_no);

// The note for a question whose first connection was not the largest terminal.
QString largest_first_note();
// What to do while the needle is driven off the scale, and why.
QString overflow_message();

// The result code carries the instrument by what it measures.
results::Instrument result_instrument(const Instrument& instrument);

}  // namespace marking
