#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "meter/range_table.h"

class QPainter;

// The meter as a school meter and a textbook figure show it: zero at the left end of the whole
// arc, one row of numbers for each − terminal, and a needle thin enough to be read to a tenth of
// a division. It is drawn with a QPainter in its own design units, one a pixel at the practice
// window's normal size, so that the window, a larger window and a printed page draw the same
// figure, each as sharp as its device allows. The quiz keeps its own face (face.h, dial.h).
namespace meter {

// How a − terminal looks: Plain, Connected with its lead running up out of the meter, Overflow
// (its needle off the scale) with its lead.
enum class TerminalLook { Plain, Connected, Overflow };

// What the drawing covers, leads included, in design units.
inline constexpr QRectF kTextbookArea{0, 0, 480, 430};
inline constexpr QPointF kTextbookPivot{240, 400};
// The ticks stand outward from this circle round the pivot; the needle ends a little beyond it,
// among the ticks, and short of their ends, so that the gap between two ticks frames its tip.
inline constexpr double kTickRadius = 240;
inline constexpr double kShortTick = 10;
inline constexpr double kMiddleTick = 15;
inline constexpr double kLongTick = 21;
inline constexpr double kNeedleReach = kTickRadius + 5;
inline constexpr double kTickWidth = 1.0;
inline constexpr double kNeedleWidth = 1.4;
// A lit tick is wider and longer than the others, running into the numbers and beyond the long
// ticks, so that it stands out by its shape as well as by its colour.
inline constexpr double kLitWidth = 3.0;
inline constexpr double kLitInside = 10;
inline constexpr double kLitOutside = kLongTick + 5;

// The colours of the meter; each palette is the same figure in other inks.
struct MeterPalette {
    QColor background;  // of the body and the dial
    QColor ink;         // ticks, numbers, frames, posts, texts
    QColor needle;
    QColor lit;  // the ticks the needle stands between, in a worked reading
    QColor plain_terminal;
    QColor connected;
    QColor overflow;
    QColor positive;  // the + terminal
    QColor lead;
    QColor positive_lead;
};

// Light on a dark dial, as the screen has always shown the meter.
extern const MeterPalette kDarkMeter;
// Dark on white, as a sheet prints it and a projector shows it best.
extern const MeterPalette kLightMeter;

// Everything that changes on the drawn meter.
struct MeterScene {
    const Instrument* instrument = &kVoltmeter;
    // The needle's position as the models give it (the instrument's zero_position, 1 full scale,
    // the stop beyond); none drawn when empty.
    std::optional<double> needle;
    std::vector<int> lit;                              // ticks, by divisions from zero
    std::array<TerminalLook, kTerminalCount> looks{};  // by slot, from the left
    // On paper a frame round the caption of the terminal in use says again which it is.
    bool frame_connected = false;
    // Paper is read at arm's length: its texts a little larger, in the same places.
    double text_scale = 1;
};

// Paints `scene` in design units on `painter`, whose transform places kTextbookArea, its
// background first and the needle last, in front of everything. The painter's state is left as
// it was.
void paint_meter(QPainter& painter, const MeterScene& scene, const MeterPalette& palette);
// The needle of `scene` alone, as paint_meter paints it last: over a meter painted without one,
// it gives the same picture.
void paint_needle(QPainter& painter, const MeterScene& scene, const MeterPalette& palette);

// The angle from the pivot, counter-clockwise from the positive x axis with y pointing up, of a
// tick `divisions` from zero, and of the needle at `position`.
double tick_angle(const Instrument& instrument, double divisions);
double needle_angle(const Instrument& instrument, double position);

// The number printed at the tick `divisions` from zero on the row of range `range_no`, and the
// ticks that carry numbers: every tenth of the scale.
QString row_number(const Instrument& instrument, int range_no, int divisions);
inline constexpr int kDivisionsPerNumber = 10;
// The row of range `range_no`, 0 nearest the ticks: the larger a terminal, the nearer its row.
int row_of(const Instrument& instrument, int range_no);
// The radius at which the numbers of row `row` stand centred.
double row_radius(int row);

// The centre of the terminal in `slot`, from the left (kTerminalCount: the + terminal), whose
// lead runs straight up from it to the top of the drawing; its ring lies this far beside it.
QPointF terminal_centre(int slot);
inline constexpr double kTerminalRing = 12;

// Where the dial's unit (with its line) and the meter's name stand, in the dial's lower corners.
QRectF unit_area();
QRectF name_area();

// Where a click connects the terminal in `slot`: the terminal, its post and its caption.
QRectF terminal_area_of(int slot);
// Where the caption under the terminal in `slot` stands (kTerminalCount: the + terminal's).
QRectF caption_area(int slot);

}  // namespace meter
