/*
 * Paints an instrument's dial, terminals and needle from a MeterScene in fixed design units,
 * leaving size and place to the painter's transform. paint_meter lays the layers down in order,
 * later ones covering earlier ones: leads under terminals, lit ticks over the scale, the needle
 * last. Ticks, numbers and needle take their angles from tick_angle, so they agree on one scale.
 * The text helper uses whatever pen its caller set last, so pens must be set before it is called.
 * The area functions near the end rest on the same anchor points that the drawing uses.
 */
#include "meter/textbook.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "meter/face.h"
#include "meter/geometry.h"
#include "platform/faces.h"

namespace meter {

const MeterPalette kDarkMeter{.background = {0x00, 0x00, 0x00},
                              .ink = {0xFF, 0xFF, 0xFF},
                              .needle = {0xFF, 0xFF, 0xFF},
                              .lit = {0xFF, 0xB0, 0x00},
                              .plain_terminal = {0xFF, 0x00, 0xFF},
                              .connected = {0xFF, 0xFF, 0x00},
                              .overflow = {0xFF, 0x00, 0x00},
                              .positive = {0xE0, 0x20, 0x20},
                              .lead = {0xC0, 0xC0, 0xC0},
                              .positive_lead = {0xFF, 0x00, 0x00}};
// The terminals keep colours that a grey printer still tells apart: the plain ones pale, the
// connected one a deep orange that yellow would not be on white, its lead dark.
const MeterPalette kLightMeter{.background = {0xFF, 0xFF, 0xFF},
                               .ink = {0x00, 0x00, 0x00},
                               .needle = {0x00, 0x00, 0x00},
                               .lit = {0xC8, 0x40, 0x00},
                               .plain_terminal = {0xC8, 0xC8, 0xC8},
                               .connected = {0xE0, 0x6A, 0x00},
                               .overflow = {0xD0, 0x00, 0x00},
                               .positive = {0xE0, 0x20, 0x20},
                               .lead = {0x30, 0x30, 0x30},
                               .positive_lead = {0xC0, 0x00, 0x00}};

namespace {

// The arc of the quiz's dial, from its left end to full scale: the same sweep of the needle.
constexpr double kLeftAngle = kFirstAngle + kLeftEnd * kAngleStep;
// Full scale is position 1, not 0, so the sweep spans kLeftEnd - 1 steps; taken from kLeftAngle it
// leaves kFirstAngle + kAngleStep.
constexpr double kArc = (kLeftEnd - 1) * kAngleStep;

// The − terminals' slots along the top from the left, and the + terminal right of them.
constexpr double kSlotX[] = {110, 200, 290};
constexpr double kPositiveX = 390;
// Slots index kSlotX unchecked, so a larger kTerminalCount without a matching entry would read
// past its end.
static_assert(std::size(kSlotX) == kTerminalCount, "every slot has its place");
constexpr double kTerminalY = 58;
constexpr double kTerminalRx = 17, kTerminalRy = 10;
constexpr double kHoleRx = 7, kHoleRy = 4;
static_assert(kTerminalRing > kHoleRx && kTerminalRing < kTerminalRx, "the ring is the terminal's");
constexpr double kPostHalf = 5, kPostBottom = 80;
// The captions stand clear under the posts, paper's larger letters too.
constexpr double kCaptionTop = 86, kCaptionHeight = 20, kCaptionWidth = 70;
static_assert(kPostBottom + 4 <= kCaptionTop, "a caption stands clear of its post");
constexpr double kLeadWidth = 3;

constexpr QRectF kBody{4, 34, 472, 392};
constexpr QRectF kDial{14, 112, 452, 306};
constexpr double kPivotCap = 8;

constexpr int kNumberPixels = 13;
constexpr int kRowUnitPixels = 10;
constexpr int kCaptionPixels = 14;
constexpr int kUnitPixels = 30;
constexpr int kNamePixels = 20;
constexpr double kRowPitch = 24;
constexpr double kFirstRow = kTickRadius - 16;
// The dial's unit and the meter's name stand in the dial's lower corners, under the needle's
// sweep from zero to its stop, so that the needle never runs through them.
constexpr QPointF kUnitAt{64, 372};
constexpr QPointF kNameAt{402, 374};

// Sized in pixels, not points, so that text is measured in design units and follows the painter's
// transform instead of the device's resolution.
QFont face_font(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies(platform::gothic_families());
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// Angles grow counter-clockwise with y pointing up, while the painter's y points down, hence the
// minus on the sine.
QPointF from_pivot(double radius, double angle) {
    return {kTextbookPivot.x() + radius * std::cos(angle),
            kTextbookPivot.y() - radius * std::sin(angle)};
}

// A text centred on `centre`, `scale` times its size; returns where it was drawn.
QRectF centred_text(QPainter& painter, QPointF centre, const QString& text, const QFont& font,
                    double scale) {
    const QFontMetricsF metrics(font);
    // The box is laid round the origin, so that after the translation below the scaling enlarges
    // the text about its centre and not away from it.
    const QRectF box(-metrics.horizontalAdvance(text) / 2, -metrics.height() / 2,
                     metrics.horizontalAdvance(text), metrics.height());
    painter.save();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
    painter.restore();
    // Given back in the caller's units, scale included: a box 20 wide at scale 1.5 is returned 30
    // wide. Callers place units, lines and frames against it.
    return {centre + box.topLeft() * scale, box.size() * scale};
}

QColor terminal_colour(const MeterPalette& palette, TerminalLook look) {
    switch (look) {
        case TerminalLook::Connected:
            return palette.connected;
        case TerminalLook::Overflow:
            return palette.overflow;
        case TerminalLook::Plain:
            break;
    }
    return palette.plain_terminal;
}

// The order matters: the post starts at the terminal's centre, y 58, and the ring painted over it
// hides it down to y 68, leaving 68 to 80 in view. The hole, in the background colour, goes on
// last.
void terminal(QPainter& painter, double x, QColor outer, const MeterPalette& palette) {
    painter.setPen(QPen(palette.ink, 1));
    painter.setBrush(palette.ink);
    painter.drawRect(QRectF(x - kPostHalf, kTerminalY, 2 * kPostHalf, kPostBottom - kTerminalY));
    painter.setBrush(outer);
    painter.drawEllipse(QPointF(x, kTerminalY), kTerminalRx, kTerminalRy);
    painter.setBrush(palette.background);
    painter.drawEllipse(QPointF(x, kTerminalY), kHoleRx, kHoleRy);
}

// Ends at the terminal's centre, so it has to be drawn before the terminal, whose ring and hole
// then cover the end.
void lead(QPainter& painter, double x, QColor colour) {
    painter.setPen(QPen(colour, kLeadWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, kTextbookArea.top()), QPointF(x, kTerminalY));
}

// Tens are tested first because they are multiples of five too: 20 gets the long tick, 25 the
// middle one, 23 the short one.
double tick_length(int divisions) {
    if (divisions % kDivisionsPerNumber == 0) return kLongTick;
    if (divisions % (kDivisionsPerNumber / 2) == 0) return kMiddleTick;
    return kShortTick;
}

void scale(QPainter& painter, const MeterScene& scene, const MeterPalette& palette) {
    const Instrument& instrument = *scene.instrument;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.ink, kTickWidth, Qt::SolidLine, Qt::FlatCap));
    // Full scale is the right end and has the smaller angle, so starting there gives the arc a
    // positive, counter-clockwise span up to zero at the left.
    const double from = tick_angle(instrument, instrument.divisions);
    const double to = tick_angle(instrument, 0);
    // Radians to the sixteenths of a degree that drawArc takes: a quarter turn, pi / 2, becomes
    // 1440.
    constexpr double kSixteenths = 16 * 180 / std::numbers::pi;
    const QRectF ring(kTextbookPivot - QPointF(kTickRadius, kTickRadius),
                      QSizeF(2 * kTickRadius, 2 * kTickRadius));
    painter.drawArc(ring, static_cast<int>(std::lround(from * kSixteenths)),
                    static_cast<int>(std::lround((to - from) * kSixteenths)));
    for (int d = 0; d <= instrument.divisions; ++d) {
        const double at = tick_angle(instrument, d);
        painter.drawLine(from_pivot(kTickRadius, at), from_pivot(kTickRadius + tick_length(d), at));
    }

    // The rows, and the unit of each at its full-scale end: 300V, 15V, 3V, the captions of their
    // terminals too, so that a row is found by the terminal it belongs to.
    painter.setPen(palette.ink);
    const QFont number_font = face_font(kNumberPixels, true);
    const QFont unit_font = face_font(kRowUnitPixels, true);
    // Range numbers count from 1. The inner loop meets the full-scale tick, and so draws the row's
    // unit, only when the instrument's divisions are a multiple of kDivisionsPerNumber.
    for (int r = 1; r <= instrument.range_count(); ++r) {
        const double radius = row_radius(row_of(instrument, r));
        for (int d = 0; d <= instrument.divisions; d += kDivisionsPerNumber) {
            const QRectF drawn =
                centred_text(painter, from_pivot(radius, tick_angle(instrument, d)),
                             row_number(instrument, r, d), number_font, scene.text_scale);
            if (d != instrument.divisions) continue;
            const QString unit = QString::fromLatin1(unit_symbol(instrument.range(r).unit));
            // Half the width plus 1, both scaled, leaves a gap of one scaled unit after the
            // number: for a width of 8 at scale 1.5 the centre lies 7.5 to the right, and the text
            // begins 1.5 away.
            const double width = QFontMetricsF(unit_font).horizontalAdvance(unit);
            centred_text(painter,
                         {drawn.right() + (width / 2 + 1) * scene.text_scale, drawn.center().y()},
                         unit, unit_font, scene.text_scale);
        }
    }
}

// Each lit tick runs from radius 230 to 266, past both ends of a long tick (240 to 261). The
// divisions are not checked against the scale: one outside it is drawn off the arc.
void lit_ticks(QPainter& painter, const MeterScene& scene, const MeterPalette& palette) {
    painter.setPen(QPen(palette.lit, kLitWidth, Qt::SolidLine, Qt::FlatCap));
    for (const int d : scene.lit) {
        const double at = tick_angle(*scene.instrument, d);
        painter.drawLine(from_pivot(kTickRadius - kLitInside, at),
                         from_pivot(kTickRadius + kLitOutside, at));
    }
}

void texts(QPainter& painter, const MeterScene& scene, const MeterPalette& palette) {
    const Instrument& instrument = *scene.instrument;
    painter.setPen(palette.ink);
    // Drawn at scale 1 whatever text_scale says, unlike the name and the captions. The box
    // returned gives the line below its width and height.
    const QRectF unit =
        centred_text(painter, kUnitAt, QString::fromUtf8(instrument.face->unit.text),
                     face_font(kUnitPixels, true), 1);
    // The line under the unit: the mark of a meter for direct current.
    painter.setPen(QPen(palette.ink, 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(unit.left(), unit.bottom() + 2),
                     QPointF(unit.right(), unit.bottom() + 2));
    painter.setPen(palette.ink);
    centred_text(painter, kNameAt, QString::fromUtf8(instrument.name), face_font(kNamePixels, true),
                 scene.text_scale);

    // One turn more than there are − terminals: the last is the + terminal, which has no range and
    // no entry in looks, so both lookups depend on `positive` being tested first.
    for (int slot = 0; slot <= kTerminalCount; ++slot) {
        const bool positive = slot == kTerminalCount;
        const QString caption =
            positive
                ? u"＋"_qs
                : QString::fromUtf8(instrument.range(instrument.range_no_at_slot(slot)).caption);
        const bool in_use =
            !positive && scene.looks[static_cast<std::size_t>(slot)] != TerminalLook::Plain;
        painter.setPen(palette.ink);
        const QRectF drawn = centred_text(
            painter, caption_area(slot).center(), caption,
            face_font(kCaptionPixels, in_use && scene.frame_connected), scene.text_scale);
        // The frame is fitted to the caption as drawn, so it grows with text_scale and with the
        // bold face chosen above.
        if (in_use && scene.frame_connected) {
            painter.setPen(QPen(palette.ink, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(drawn.adjusted(-4, -1, 4, 1));
        }
    }
}

}  // namespace

// Linear in `divisions`, which may be fractional: 0 gives kLeftAngle, half the scale kLeftAngle -
// kArc / 2. Nothing is clamped, so a value below 0 or above full scale continues past the arc's
// ends.
double tick_angle(const Instrument& instrument, double divisions) {
    return kLeftAngle - divisions / instrument.divisions * kArc;
}

// Positions run against the scale, falling from zero_position towards full scale, so the
// difference is taken from zero. On the voltmeter position 31 gives 0 divisions and position 16
// the middle of the arc; a position above zero_position lands left of zero.
double needle_angle(const Instrument& instrument, double position) {
    return tick_angle(instrument,
                      (instrument.zero_position - position) / instrument.positions_per_division);
}

QString row_number(const Instrument& instrument, int range_no, int divisions) {
    const double value = instrument.range(range_no).full_scale * divisions / instrument.divisions;
    // The g format drops trailing zeros, so 5 is printed as 5 and 2.5 as 2.5.
    return QString::number(value, 'g', 6);
}

// A range's row is the number of ranges larger than it, compared through unit_size so that
// different units can be ranked together. Full scales of 300, 15 and 3 V give rows 0, 1 and 2, in
// whatever order the table lists them. Two ranges of equal size would share a row and print over
// each other.
int row_of(const Instrument& instrument, int range_no) {
    const auto size = [&instrument](int r) {
        return instrument.range(r).full_scale * unit_size(instrument.range(r).unit);
    };
    int larger = 0;
    for (int r = 1; r <= instrument.range_count(); ++r) {
        if (size(r) > size(range_no)) ++larger;
    }
    return larger;
}

// Rows 0, 1 and 2 stand at radii 224, 200 and 176, moving inward from the ticks.
double row_radius(int row) { return kFirstRow - kRowPitch * row; }

// Fixed boxes centred on the points where texts() draws, not measured from the fonts: a change to
// kUnitPixels or kNamePixels does not resize them.
QRectF unit_area() { return {kUnitAt - QPointF(18, 22), QSizeF(36, 44)}; }
QRectF name_area() { return {kNameAt - QPointF(38, 14), QSizeF(76, 28)}; }

QPointF terminal_centre(int slot) {
    // The + terminal is singled out before kSlotX is indexed, since it has no entry there; other
    // slots must be 0 to kTerminalCount - 1.
    return {slot == kTerminalCount ? kPositiveX : kSlotX[slot], kTerminalY};
}

QRectF caption_area(int slot) {
    const double x = terminal_centre(slot).x();
    return {x - kCaptionWidth / 2, kCaptionTop, kCaptionWidth, kCaptionHeight};
}

// For − terminals only, as kSlotX is indexed directly. Slot 0 covers x 75 to 145 and y 0 to 106,
// so the lead's path counts too; with slots 90 apart and areas 70 wide, neighbours stay 20 apart.
QRectF terminal_area_of(int slot) {
    const double x = kSlotX[slot];
    return QRectF(QPointF(x - kCaptionWidth / 2, kTextbookArea.top()),
                  QPointF(x + kCaptionWidth / 2, kCaptionTop + kCaptionHeight));
}

// The scene's instrument is dereferenced unchecked and must not be null.
void paint_meter(QPainter& painter, const MeterScene& scene, const MeterPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(kTextbookArea, palette.background);

    painter.setPen(QPen(palette.ink, 1.5));
    painter.setBrush(palette.background);
    painter.drawRoundedRect(kBody, 12, 12);
    painter.setPen(QPen(palette.ink, 1));
    painter.drawRoundedRect(kDial, 8, 8);

    for (int slot = 0; slot < kTerminalCount; ++slot) {
        const TerminalLook look = scene.looks[static_cast<std::size_t>(slot)];
        // A lead marks a terminal in use, so Overflow has one as well as Connected; the + terminal
        // below gets its lead in every scene.
        if (look != TerminalLook::Plain) lead(painter, kSlotX[slot], palette.lead);
        terminal(painter, kSlotX[slot], terminal_colour(palette, look), palette);
    }
    lead(painter, kPositiveX, palette.positive_lead);
    terminal(painter, kPositiveX, palette.positive, palette);

    scale(painter, scene, palette);
    texts(painter, scene, palette);
    // After the scale, so that the lit ticks cover the ordinary ones they widen.
    lit_ticks(painter, scene, palette);

    painter.setPen(QPen(palette.ink, 1));
    painter.setBrush(palette.background);
    painter.drawEllipse(kTextbookPivot, kPivotCap, kPivotCap);
    // Painted over the pivot cap, so the needle is seen to start from the pivot itself.
    paint_needle(painter, scene, palette);
    painter.restore();
}

void paint_needle(QPainter& painter, const MeterScene& scene, const MeterPalette& palette) {
    // An empty needle returns before the painter is touched.
    if (!scene.needle) return;
    painter.save();
    // Set here again because this function may be called without paint_meter having prepared the
    // painter.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(palette.needle, kNeedleWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(kTextbookPivot,
                     from_pivot(kNeedleReach, needle_angle(*scene.instrument, *scene.needle)));
    painter.restore();
}

}  // namespace meter
