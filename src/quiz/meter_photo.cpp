#include "quiz/meter_photo.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QString>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace quiz {
namespace {

constexpr int kPhotoWidth = kMeterPhotoSize.width();
constexpr int kPhotoHeight = kMeterPhotoSize.height();
constexpr int kOversample = 3;

// Grain: small enough that the white dial still reads as clean paper.
constexpr std::uint32_t kGrainSeed = 0x5eed1234u;
constexpr int kGrainSpread = 8;  // each of four uniform draws spans 0..kGrainSpread

// Everything below is in the pixels of the picture at its layout size; the painter scales them to
// the density the picture is made at.
const QRectF kBodyRect(16.0, 14.0, 245.0, 352.0);
const QRectF kCoverRect(16.0, 14.0, 245.0, 238.0);
const QRectF kDialRect(26.0, 24.0, 225.0, 210.0);
const QRectF kBaseRect(16.0, 244.0, 245.0, 122.0);
constexpr qreal kCoverCornerRadius = 11.0;
constexpr qreal kDialCornerRadius = 3.0;
constexpr qreal kBaseCornerRadius = 8.0;
constexpr qreal kFootHeight = 4.0;

// The light comes from the upper left, so every shadow falls to the lower right.
const QPointF kShadowDirection(1.0, 1.0);

const QPointF kPivot(138.5, 226.0);
constexpr qreal kScaleRadius = 143.0;
constexpr qreal kScaleHalfAngleDeg = 38.0;  // the scale spans this much either side of vertical
constexpr int kScaleDivisions = 30;         // 10 V steps on 0-300, 0.5 V steps on 0-15
constexpr qreal kEndFigureNudgeDeg = 4.0;
constexpr qreal kPivotHousingRadius = 21.0;

const QPointF kZeroAdjusterCentre(138.5, 243.0);

constexpr qreal kTerminalRow = 320.0;
constexpr qreal kTerminalRadius = 18.0;
constexpr qreal kLabelRow = 280.0;

const QColor kInk(18, 18, 20);
const QColor kBaseColour(60, 72, 88);

// Glyphs are taken as outlines at a large size and scaled: fractional sizes come out exact and
// no screen hinting distorts the figures.
constexpr int kOutlinePixelSize = 200;

struct TextStyle {
    qreal pixel_size;
    bool bold;
};

// Glyph outlines centred on their ink, not on the font's line box: digits and "+" then sit
// exactly where the scale geometry puts them.
QPainterPath centred_text(const QString& text, TextStyle style, QPointF centre) {
    QFont font;
    font.setFamilies({"DejaVu Sans"});
    font.setPixelSize(kOutlinePixelSize);
    font.setBold(style.bold);
    QPainterPath outline;
    outline.addText(0.0, 0.0, font, text);

    QTransform to_size;
    to_size.scale(style.pixel_size / kOutlinePixelSize, style.pixel_size / kOutlinePixelSize);
    QPainterPath path = to_size.map(outline);
    path.translate(centre - path.boundingRect().center());
    return path;
}

// Position on a circle around the pivot; angle 0 points straight up, positive is clockwise.
QPointF polar(qreal radius, qreal angle_deg) {
    const qreal a = qDegreesToRadians(angle_deg);
    return kPivot + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

qreal scale_angle(qreal fraction) {
    return -kScaleHalfAngleDeg + 2.0 * kScaleHalfAngleDeg * fraction;
}

// Three box passes approximate a Gaussian closely enough for shadows.
void box_blur(QImage& image, int radius) {
    if (radius < 1) {
        return;
    }
    const int width = image.width();
    const int height = image.height();
    const int window = 2 * radius + 1;
    std::vector<std::array<int, 4>> line(static_cast<std::size_t>(std::max(width, height)));

    auto blur_line = [&](auto pixel_at, int length) {
        for (int i = 0; i < length; ++i) {
            const QRgb p = *pixel_at(i);
            line[static_cast<std::size_t>(i)] = {qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
        }
        std::array<int, 4> sum{};
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < length) {
                for (int c = 0; c < 4; ++c) sum[c] += line[static_cast<std::size_t>(i)][c];
            }
        }
        for (int i = 0; i < length; ++i) {
            *pixel_at(i) =
                qRgba(sum[0] / window, sum[1] / window, sum[2] / window, sum[3] / window);
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            for (int c = 0; c < 4; ++c) {
                if (leaving >= 0) sum[c] -= line[static_cast<std::size_t>(leaving)][c];
                if (entering < length) sum[c] += line[static_cast<std::size_t>(entering)][c];
            }
        }
    };

    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const auto stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            QRgb* row = pixels + y * stride;
            blur_line([row](int x) { return row + x; }, width);
        }
        for (int x = 0; x < width; ++x) {
            blur_line([pixels, stride, x](int y) { return pixels + y * stride + x; }, height);
        }
    }
}

// Paints a blurred copy of a shape: shadows, glows and soft reflections. The layer has the
// painter's own density, and only the part of it that the shape and its blur can reach is made
// and blurred: beyond it the layer would stay transparent, so the picture is the same and a
// larger one costs far less.
void draw_soft(QPainter& painter, const QPainterPath& shape, const QColor& colour, qreal blur) {
    const qreal density = painter.worldTransform().m11();
    const QRect full(0, 0, qRound(kPhotoWidth * density), qRound(kPhotoHeight * density));
    const int radius = qRound(blur * density / 2.0);
    // Three passes spread the shape by three radii, and antialiasing by a pixel.
    const int reach = 3 * radius + 2;
    const QRect part = QTransform::fromScale(density, density)
                           .mapRect(shape.boundingRect())
                           .toAlignedRect()
                           .adjusted(-reach, -reach, reach, reach)
                           .intersected(full);
    if (part.isEmpty()) return;
    QImage layer(part.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layer_painter(&layer);
        layer_painter.setRenderHint(QPainter::Antialiasing);
        layer_painter.translate(-part.topLeft());
        layer_painter.scale(density, density);
        layer_painter.fillPath(shape, colour);
    }
    box_blur(layer, radius);
    painter.drawImage(QRectF(part.x() / density, part.y() / density, part.width() / density,
                             part.height() / density),
                      layer);
}

QPainterPath rounded_rect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A wall meeting a table top a little above the foot of the instrument, lit from the upper
// left and darkening towards the corners the way a lens vignettes.
void draw_background(QPainter& painter) {
    constexpr qreal kHorizon = 318.0;
    QLinearGradient wall(0, 0, 0, kHorizon);
    wall.setColorAt(0.0, QColor(214, 215, 214));
    wall.setColorAt(1.0, QColor(234, 234, 231));
    painter.fillRect(QRectF(0, 0, kPhotoWidth, kHorizon), wall);

    QLinearGradient table(0, kHorizon, 0, kPhotoHeight);
    table.setColorAt(0.0, QColor(206, 203, 197));
    table.setColorAt(1.0, QColor(184, 181, 175));
    painter.fillRect(QRectF(0, kHorizon, kPhotoWidth, kPhotoHeight - kHorizon), table);

    // The table's far edge catches the light.
    painter.fillRect(QRectF(0, kHorizon - 0.6, kPhotoWidth, 1.2), QColor(246, 245, 241, 150));

    QRadialGradient light(QPointF(70, 60), 360);
    light.setColorAt(0.0, QColor(255, 255, 255, 40));
    light.setColorAt(0.6, QColor(255, 255, 255, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 60));
    painter.fillRect(QRectF(0, 0, kPhotoWidth, kPhotoHeight), light);
}

void draw_body_shadows(QPainter& painter) {
    // Broad shadow thrown on the wall behind and to the right.
    QPainterPath cast = rounded_rect(kBodyRect.translated(kShadowDirection * 7.0), 12.0);
    draw_soft(painter, cast, QColor(40, 40, 45, 80), 10.0);

    // Shadow on the table under the base, darkest where the feet touch.
    QPainterPath table_shadow;
    table_shadow.addEllipse(QRectF(kBaseRect.left() + 4, kBaseRect.bottom() - 2,
                                   kBaseRect.width() + 10, kFootHeight + 9));
    draw_soft(painter, table_shadow, QColor(20, 20, 25, 120), 6.0);
    QPainterPath contact;
    contact.addRect(QRectF(kBaseRect.left() + 6, kBaseRect.bottom() + kFootHeight - 1,
                           kBaseRect.width() - 10, 2.5));
    draw_soft(painter, contact, QColor(10, 10, 12, 200), 2.0);
}

void draw_feet(QPainter& painter) {
    for (const qreal x : {kBaseRect.left() + 12.0, kBaseRect.right() - 40.0}) {
        const QRectF foot(x, kBaseRect.bottom() - 2.0, 28.0, kFootHeight + 2.0);
        QLinearGradient rubber(foot.topLeft(), foot.bottomLeft());
        rubber.setColorAt(0.0, QColor(30, 30, 32));
        rubber.setColorAt(1.0, QColor(12, 12, 13));
        painter.fillPath(rounded_rect(foot, 1.5), rubber);
    }
}

// Cross-head screw holding the base moulding to its bottom plate.
void draw_screw(QPainter& painter, QPointF centre) {
    constexpr qreal kRadius = 3.6;
    QPainterPath countersink;
    countersink.addEllipse(centre, kRadius + 0.8, kRadius + 0.8);
    QLinearGradient sink(centre - QPointF(kRadius, kRadius), centre + QPointF(kRadius, kRadius));
    sink.setColorAt(0.0, QColor(10, 14, 20, 200));
    sink.setColorAt(1.0, QColor(140, 150, 165, 160));
    painter.fillPath(countersink, sink);

    QPainterPath head;
    head.addEllipse(centre, kRadius, kRadius);
    QRadialGradient metal(centre, kRadius, centre - QPointF(1.4, 1.4));
    metal.setColorAt(0.0, QColor(236, 236, 232));
    metal.setColorAt(0.55, QColor(150, 152, 156));
    metal.setColorAt(1.0, QColor(70, 72, 78));
    painter.fillPath(head, metal);

    painter.save();
    painter.translate(centre);
    painter.rotate(25.0);
    for (int arm = 0; arm < 2; ++arm) {
        painter.fillRect(QRectF(-kRadius + 1.0, -0.45, 2 * kRadius - 2.0, 0.9), QColor(40, 40, 44));
        painter.rotate(90.0);
    }
    painter.restore();
}

void draw_base(QPainter& painter) {
    const QPainterPath body = rounded_rect(kBaseRect, kBaseCornerRadius);

    QLinearGradient face(kBaseRect.topLeft(), kBaseRect.bottomLeft());
    face.setColorAt(0.0, kBaseColour.lighter(128));
    face.setColorAt(0.12, kBaseColour.lighter(108));
    face.setColorAt(0.7, kBaseColour);
    face.setColorAt(1.0, kBaseColour.darker(150));
    painter.fillPath(body, face);

    // Light falls off from left to right across the moulding.
    QLinearGradient across(kBaseRect.topLeft(), kBaseRect.topRight());
    across.setColorAt(0.0, QColor(255, 255, 255, 22));
    across.setColorAt(0.5, QColor(255, 255, 255, 0));
    across.setColorAt(1.0, QColor(0, 0, 0, 45));
    painter.fillPath(body, across);

    // Rounded vertical edges: a highlight on the lit side, shade on the other.
    painter.save();
    painter.setClipPath(body);
    QLinearGradient left_edge(kBaseRect.left(), 0, kBaseRect.left() + 6, 0);
    left_edge.setColorAt(0.0, QColor(255, 255, 255, 0));
    left_edge.setColorAt(0.35, QColor(255, 255, 255, 45));
    left_edge.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(kBaseRect.left(), kBaseRect.top(), 6, kBaseRect.height()), left_edge);
    QLinearGradient right_edge(kBaseRect.right() - 7, 0, kBaseRect.right(), 0);
    right_edge.setColorAt(0.0, QColor(0, 0, 0, 0));
    right_edge.setColorAt(1.0, QColor(0, 0, 0, 90));
    painter.fillRect(QRectF(kBaseRect.right() - 7, kBaseRect.top(), 7, kBaseRect.height()),
                     right_edge);
    QLinearGradient bottom_edge(0, kBaseRect.bottom() - 8, 0, kBaseRect.bottom());
    bottom_edge.setColorAt(0.0, QColor(0, 0, 0, 0));
    bottom_edge.setColorAt(1.0, QColor(0, 0, 0, 110));
    painter.fillRect(QRectF(kBaseRect.left(), kBaseRect.bottom() - 8, kBaseRect.width(), 8),
                     bottom_edge);
    painter.restore();

    constexpr qreal kScrewInset = 10.0;
    draw_screw(painter, QPointF(kBaseRect.left() + kScrewInset, kBaseRect.bottom() - kScrewInset));
    draw_screw(painter, QPointF(kBaseRect.right() - kScrewInset, kBaseRect.bottom() - kScrewInset));

    // Crisp rim where the moulding turns away from the camera.
    painter.setPen(QPen(QColor(12, 16, 22, 200), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);
}

// A knurled terminal nut seen end-on: a toothed rim, a domed face and the threaded stud in the
// middle, each lit from the upper left.
void draw_terminal(QPainter& painter, QPointF centre, const QColor& colour) {
    constexpr int kKnurlTeeth = 32;
    constexpr qreal kToothDepth = 1.1;
    const qreal r = kTerminalRadius;

    // Shadow of the nut on the base; it stands proud of the panel.
    QPainterPath shadow_disc;
    shadow_disc.addEllipse(centre + kShadowDirection * 3.0, r + 1.0, r + 1.0);
    draw_soft(painter, shadow_disc, QColor(0, 0, 0, 150), 5.0);

    // Toothed silhouette of the knurled rim.
    QPainterPath rim;
    for (int i = 0; i <= 2 * kKnurlTeeth; ++i) {
        const qreal a = std::numbers::pi * i / kKnurlTeeth;
        const qreal radius = (i % 2 == 0) ? r : r - kToothDepth;
        const QPointF p = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
        if (i == 0) {
            rim.moveTo(p);
        } else {
            rim.lineTo(p);
        }
    }
    rim.closeSubpath();
    QRadialGradient rim_shading(centre, r, centre - QPointF(r, r) * 0.5);
    rim_shading.setColorAt(0.0, colour.lighter(170));
    rim_shading.setColorAt(0.6, colour);
    rim_shading.setColorAt(1.0, colour.darker(220));
    painter.fillPath(rim, rim_shading);

    // Knurl ridges: each catches light only on the side that faces the lamp.
    const qreal ridge_inner = r * 0.74;
    for (int i = 0; i < kKnurlTeeth; ++i) {
        const qreal a = 2.0 * std::numbers::pi * (i + 0.5) / kKnurlTeeth;
        const QPointF dir(std::cos(a), std::sin(a));
        const qreal facing = -(dir.x() + dir.y()) / std::sqrt(2.0);  // 1 towards the light
        const int alpha = static_cast<int>(40 + 110 * std::max(0.0, facing));
        painter.setPen(QPen(QColor(255, 255, 255, alpha), 0.45, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre + dir * ridge_inner, centre + dir * (r - 0.6));
        const qreal b = a + std::numbers::pi / kKnurlTeeth;
        const QPointF groove(std::cos(b), std::sin(b));
        painter.setPen(QPen(QColor(0, 0, 0, 120), 0.45, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre + groove * ridge_inner, centre + groove * (r - 0.4));
    }

    // Chamfer between rim and face.
    QPainterPath chamfer;
    chamfer.addEllipse(centre, ridge_inner, ridge_inner);
    QLinearGradient chamfer_light(centre - QPointF(r, r), centre + QPointF(r, r));
    chamfer_light.setColorAt(0.0, colour.lighter(190));
    chamfer_light.setColorAt(1.0, colour.darker(260));
    painter.fillPath(chamfer, chamfer_light);

    // Domed face.
    const qreal face_r = ridge_inner - 1.2;
    QPainterPath face;
    face.addEllipse(centre, face_r, face_r);
    QRadialGradient dome(centre, face_r * 1.1, centre - QPointF(face_r, face_r) * 0.45);
    dome.setColorAt(0.0, colour.lighter(210));
    dome.setColorAt(0.35, colour.lighter(115));
    dome.setColorAt(1.0, colour.darker(170));
    painter.fillPath(face, dome);

    // Nickel-plated stud through the centre of the nut.
    const qreal stud_r = r * 0.26;
    QPainterPath stud;
    stud.addEllipse(centre, stud_r + 0.7, stud_r + 0.7);
    painter.fillPath(stud, QColor(0, 0, 0, 170));
    stud = QPainterPath();
    stud.addEllipse(centre, stud_r, stud_r);
    QRadialGradient metal(centre, stud_r, centre - QPointF(stud_r, stud_r) * 0.4);
    metal.setColorAt(0.0, QColor(250, 250, 248));
    metal.setColorAt(0.5, QColor(170, 172, 176));
    metal.setColorAt(1.0, QColor(70, 72, 76));
    painter.fillPath(stud, metal);

    // The lamp's reflection follows the curve of the dome as a soft crescent.
    QPainterPath crescent;
    crescent.addEllipse(centre, face_r * 0.86, face_r * 0.86);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(face_r, face_r) * 0.2, face_r * 0.8, face_r * 0.8);
    draw_soft(painter, crescent.subtracted(bite), QColor(255, 255, 255, 95), 2.4);
}

void draw_terminals(QPainter& painter) {
    struct Terminal {
        const char* label;
        QColor colour;
    };
    const std::array<Terminal, 4> terminals{{
        {"300V", QColor(28, 28, 30)},
        {"15V", QColor(28, 28, 30)},
        {"3V", QColor(28, 28, 30)},
        {"+", QColor(196, 22, 28)},
    }};
    constexpr qreal kFirstX = 51.0;
    constexpr qreal kSpacing = 58.5;

    constexpr TextStyle kLabelStyle{11.5, true};
    constexpr TextStyle kPlusStyle{17.0, true};
    for (std::size_t i = 0; i < terminals.size(); ++i) {
        const qreal x = kFirstX + kSpacing * static_cast<qreal>(i);
        draw_terminal(painter, QPointF(x, kTerminalRow), terminals[i].colour);

        const QString text = QString::fromLatin1(terminals[i].label);
        const TextStyle style = text == "+" ? kPlusStyle : kLabelStyle;
        const QPainterPath label = centred_text(text, style, QPointF(x, kLabelRow));
        // Screen-printed paint: slightly off-white, a hair of shade below it.
        painter.fillPath(label.translated(0.3, 0.5), QColor(0, 0, 0, 70));
        painter.fillPath(label, QColor(238, 240, 236));
    }
}

// The moulded window frame around the dial, seen through the clear cover.
void draw_cover_frame(QPainter& painter) {
    const QPainterPath cover = rounded_rect(kCoverRect, kCoverCornerRadius);
    QLinearGradient frame(kCoverRect.topLeft(), kCoverRect.bottomLeft());
    frame.setColorAt(0.0, QColor(200, 205, 210));
    frame.setColorAt(0.5, QColor(170, 176, 183));
    frame.setColorAt(1.0, QColor(128, 134, 142));
    painter.fillPath(cover, frame);

    painter.save();
    painter.setClipPath(cover);
    painter.setBrush(Qt::NoBrush);

    // The thick acrylic edge refracts light: bright on the lit rim, dark on the far one.
    QLinearGradient rim(kCoverRect.topLeft(), kCoverRect.bottomRight());
    rim.setColorAt(0.0, QColor(255, 255, 255, 230));
    rim.setColorAt(0.5, QColor(255, 255, 255, 90));
    rim.setColorAt(1.0, QColor(40, 44, 50, 160));
    painter.setPen(QPen(QBrush(rim), 1.6));
    painter.drawPath(rounded_rect(kCoverRect.adjusted(1.3, 1.3, -1.3, -1.3), kCoverCornerRadius));
    QLinearGradient refraction(kCoverRect.topLeft(), kCoverRect.bottomRight());
    refraction.setColorAt(0.0, QColor(70, 76, 84, 150));
    refraction.setColorAt(1.0, QColor(255, 255, 255, 110));
    painter.setPen(QPen(QBrush(refraction), 1.0));
    painter.drawPath(rounded_rect(kCoverRect.adjusted(3.4, 3.4, -3.4, -3.4), kCoverCornerRadius));

    // Walls of the window opening: the lower and right walls face the lamp, the others not.
    const QRectF opening = kDialRect.adjusted(-2.0, -2.0, 2.0, 2.0);
    QLinearGradient walls(opening.topLeft(), opening.bottomRight());
    walls.setColorAt(0.0, QColor(70, 75, 82));
    walls.setColorAt(0.45, QColor(120, 126, 134));
    walls.setColorAt(0.55, QColor(205, 210, 214));
    walls.setColorAt(1.0, QColor(236, 238, 240));
    painter.fillPath(rounded_rect(opening, kDialCornerRadius + 2.0), walls);
    painter.restore();

    painter.setPen(QPen(QColor(55, 60, 68), 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cover);
}

void draw_zero_adjuster(QPainter& painter) {
    constexpr qreal kRadius = 5.0;
    const QPointF c = kZeroAdjusterCentre;
    QPainterPath recess;
    recess.addEllipse(c, kRadius + 1.0, kRadius + 1.0);
    QLinearGradient recess_shade(c - QPointF(kRadius, kRadius), c + QPointF(kRadius, kRadius));
    recess_shade.setColorAt(0.0, QColor(60, 64, 70));
    recess_shade.setColorAt(1.0, QColor(210, 214, 218));
    painter.fillPath(recess, recess_shade);

    QPainterPath head;
    head.addEllipse(c, kRadius, kRadius);
    QRadialGradient plastic(c, kRadius, c - QPointF(2.0, 2.0));
    plastic.setColorAt(0.0, QColor(90, 92, 96));
    plastic.setColorAt(1.0, QColor(20, 20, 22));
    painter.fillPath(head, plastic);

    // The slot, turned a little off horizontal as a technician left it.
    painter.save();
    painter.translate(c);
    painter.rotate(-18.0);
    painter.fillRect(QRectF(-kRadius + 0.8, -0.6, 2 * kRadius - 1.6, 1.2), QColor(0, 0, 0));
    painter.fillRect(QRectF(-kRadius + 0.8, 0.6, 2 * kRadius - 1.6, 0.4),
                     QColor(255, 255, 255, 70));
    painter.restore();
}

void draw_dial_plate(QPainter& painter) {
    const QPainterPath plate = rounded_rect(kDialRect, kDialCornerRadius);
    QLinearGradient paper(kDialRect.topLeft(), kDialRect.bottomRight());
    paper.setColorAt(0.0, QColor(250, 250, 247));
    paper.setColorAt(0.6, QColor(240, 240, 236));
    paper.setColorAt(1.0, QColor(222, 223, 219));
    painter.fillPath(plate, paper);

    // The dial sits below the frame: the frame's upper and left walls shade it.
    painter.save();
    painter.setClipPath(plate);
    QPainterPath outside;
    outside.addRect(kDialRect.adjusted(-20, -20, 20, 20));
    outside = outside.subtracted(rounded_rect(kDialRect.translated(2.5, 3.0), kDialCornerRadius));
    draw_soft(painter, outside, QColor(30, 34, 40, 150), 5.0);
    painter.restore();

    painter.setPen(QPen(QColor(70, 74, 80, 200), 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(plate);
}

void draw_scales(QPainter& painter) {
    painter.save();
    painter.setClipPath(rounded_rect(kDialRect, kDialCornerRadius));
    painter.setBrush(Qt::NoBrush);

    // Scale arc shared by both ranges.
    const QRectF arc_box(kPivot - QPointF(kScaleRadius, kScaleRadius),
                         QSizeF(2 * kScaleRadius, 2 * kScaleRadius));
    painter.setPen(QPen(kInk, 0.9, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(arc_box, qRound((90.0 - kScaleHalfAngleDeg) * 16),
                    qRound(2 * kScaleHalfAngleDeg * 16));

    for (int i = 0; i <= kScaleDivisions; ++i) {
        const qreal angle = scale_angle(static_cast<qreal>(i) / kScaleDivisions);

        // 0-300 V above the arc: 10 V steps, longer every 50 V, longest every 100 V.
        const qreal upper = i % 10 == 0 ? 9.0 : (i % 5 == 0 ? 6.5 : 4.0);
        painter.setPen(QPen(kInk, i % 5 == 0 ? 1.05 : 0.7, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(polar(kScaleRadius, angle), polar(kScaleRadius + upper, angle));

        // 0-15 V below the arc: 0.5 V steps, longer every volt, longest every 5 V.
        const qreal lower = i % 10 == 0 ? 9.0 : (i % 2 == 0 ? 6.0 : 3.5);
        painter.setPen(QPen(kInk, i % 10 == 0 ? 1.05 : 0.7, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(polar(kScaleRadius, angle), polar(kScaleRadius - lower, angle));
    }

    constexpr TextStyle kFigureStyle{11.0, false};
    constexpr std::array<const char*, 4> kUpperFigures{"0", "100", "200", "300"};
    constexpr std::array<const char*, 4> kLowerFigures{"0", "5", "10", "15"};
    for (std::size_t i = 0; i < kUpperFigures.size(); ++i) {
        const qreal angle = scale_angle(static_cast<qreal>(i) / 3.0);
        painter.fillPath(
            centred_text(kUpperFigures[i], kFigureStyle, polar(kScaleRadius + 17.0, angle)), kInk);
        // The needle rests across the lower "0", so the end figures step in a little.
        const qreal nudge = i == 0 ? kEndFigureNudgeDeg
                                   : (i + 1 == kLowerFigures.size() ? -kEndFigureNudgeDeg : 0.0);
        painter.fillPath(
            centred_text(kLowerFigures[i], kFigureStyle, polar(kScaleRadius - 18.0, angle + nudge)),
            kInk);
    }
    painter.restore();
}

void draw_dial_markings(QPainter& painter) {
    // Unit letter with the bar that marks a direct-current instrument.
    const QPointF centre(kPivot.x(), 160.0);
    painter.fillPath(centred_text("V", TextStyle{36.0, false}, centre), kInk);
    painter.fillRect(QRectF(centre.x() - 13.0, centre.y() + 19.0, 26.0, 2.0), kInk);

    // Accuracy class, as printed in a corner of a real dial.
    painter.fillPath(centred_text("2.5", TextStyle{7.5, false},
                                  QPointF(kDialRect.left() + 20.0, kDialRect.bottom() - 14.0)),
                     kInk);
}

// The black moulding that hides the movement below the pivot.
void draw_pivot_housing(QPainter& painter) {
    QPainterPath housing;
    housing.addEllipse(kPivot, kPivotHousingRadius, kPivotHousingRadius);
    housing = housing.intersected(rounded_rect(kDialRect, kDialCornerRadius));

    draw_soft(painter, housing.translated(kShadowDirection * 2.0), QColor(0, 0, 0, 110), 3.0);

    QRadialGradient gloss(kPivot, kPivotHousingRadius,
                          kPivot - QPointF(6.0, kPivotHousingRadius * 0.6));
    gloss.setColorAt(0.0, QColor(92, 96, 102));
    gloss.setColorAt(0.5, QColor(36, 38, 42));
    gloss.setColorAt(1.0, QColor(14, 14, 16));
    painter.fillPath(housing, gloss);

    // Moulded lip catching the light along the top of the dome.
    painter.save();
    painter.setClipPath(housing);
    QLinearGradient lip(kPivot - QPointF(kPivotHousingRadius, 0),
                        kPivot + QPointF(kPivotHousingRadius, 0));
    lip.setColorAt(0.0, QColor(255, 255, 255, 40));
    lip.setColorAt(0.35, QColor(255, 255, 255, 130));
    lip.setColorAt(1.0, QColor(255, 255, 255, 10));
    painter.setPen(QPen(QBrush(lip), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(kPivot, kPivotHousingRadius - 0.9, kPivotHousingRadius - 0.9);
    painter.restore();
}

QPainterPath needle_shape() {
    // Local frame: the pivot at the origin, the needle pointing up the negative y axis. The root
    // is hidden under the pivot housing, so the shape starts just inside it.
    constexpr qreal kRoot = kPivotHousingRadius - 4.0;
    constexpr qreal kTip = kScaleRadius + 6.0;
    constexpr qreal kKnifeStart = kScaleRadius - 34.0;
    QPainterPath needle;
    needle.moveTo(-1.25, -kRoot);
    needle.lineTo(-0.85, -kKnifeStart);
    needle.lineTo(-0.3, -kKnifeStart - 4.0);
    needle.lineTo(-0.17, -kTip);
    needle.lineTo(0.17, -kTip);
    needle.lineTo(0.3, -kKnifeStart - 4.0);
    needle.lineTo(0.85, -kKnifeStart);
    needle.lineTo(1.25, -kRoot);
    needle.closeSubpath();
    return needle;
}

// The needle rests at zero, on the left end of the scale, with its shadow on the dial below.
void draw_needle(QPainter& painter) {
    QTransform at_zero;
    at_zero.translate(kPivot.x(), kPivot.y());
    at_zero.rotate(scale_angle(0.0));
    const QPainterPath needle = at_zero.map(needle_shape());

    painter.save();
    painter.setClipPath(rounded_rect(kDialRect, kDialCornerRadius));
    // The needle rides a few millimetres above the paper; its shadow is wider and softer.
    QPainterPathStroker widen;
    widen.setWidth(0.9);
    const QPainterPath shadow =
        (needle + widen.createStroke(needle)).translated(kShadowDirection * 3.0);
    draw_soft(painter, shadow, QColor(0, 0, 0, 100), 2.0);
    painter.restore();

    painter.fillPath(needle, QColor(10, 10, 12));
}

// Reflections on the clear cover. The room tints the whole cover slightly, which is what lets
// the brighter reflections show over a white dial at all: a two-paned window, a sheen along the
// curve of the moulding and the bright line of its polished top edge.
void draw_cover_glass(QPainter& painter) {
    const QPainterPath cover = rounded_rect(kCoverRect, kCoverCornerRadius);
    painter.save();
    painter.setClipPath(cover);

    QLinearGradient veil(kCoverRect.topLeft(), kCoverRect.bottomLeft());
    veil.setColorAt(0.0, QColor(70, 84, 104, 14));
    veil.setColorAt(1.0, QColor(70, 84, 104, 34));
    painter.fillPath(cover, veil);

    // Window panes in the upper right, skewed by the slight bow of the cover.
    constexpr qreal kPaneTop = 8.0;
    constexpr qreal kPaneBottom = 50.0;
    constexpr qreal kPaneSkew = 12.0;
    for (const auto& [left, right] : {std::pair{-74.0, -50.0}, std::pair{-45.0, -18.0}}) {
        QPainterPath pane;
        pane.moveTo(kCoverRect.right() + left, kCoverRect.top() + kPaneTop);
        pane.lineTo(kCoverRect.right() + right, kCoverRect.top() + kPaneTop);
        pane.lineTo(kCoverRect.right() + right - kPaneSkew, kCoverRect.top() + kPaneBottom);
        pane.lineTo(kCoverRect.right() + left - kPaneSkew, kCoverRect.top() + kPaneBottom);
        pane.closeSubpath();
        draw_soft(painter, pane, QColor(255, 255, 255, 105), 5.0);
    }

    QLinearGradient sheen(kCoverRect.topLeft(), kCoverRect.bottomRight());
    sheen.setColorAt(0.00, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.16, QColor(255, 255, 255, 18));
    sheen.setColorAt(0.26, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.52, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.57, QColor(255, 255, 255, 48));
    sheen.setColorAt(0.61, QColor(255, 255, 255, 12));
    sheen.setColorAt(0.64, QColor(255, 255, 255, 30));
    sheen.setColorAt(0.68, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.00, QColor(255, 255, 255, 0));
    painter.fillPath(cover, sheen);

    QLinearGradient top_edge(kCoverRect.left(), 0, kCoverRect.right(), 0);
    top_edge.setColorAt(0.0, QColor(255, 255, 255, 0));
    top_edge.setColorAt(0.15, QColor(255, 255, 255, 220));
    top_edge.setColorAt(0.6, QColor(255, 255, 255, 100));
    top_edge.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(kCoverRect.left(), kCoverRect.top() + 1.0, kCoverRect.width(), 1.1),
                     top_edge);
    painter.restore();
}

// Sensor grain, mostly in luminance as in a real camera, from a fixed seed. Only the raw
// mt19937 output is used: its sequence is fixed by the standard, the distributions' are not.
void add_grain(QImage& image) {
    std::mt19937 engine(kGrainSeed);
    auto sample = [&engine]() {
        // A sum of four uniforms is close enough to a Gaussian and costs nothing.
        int sum = 0;
        for (int i = 0; i < 4; ++i) sum += static_cast<int>(engine() % (kGrainSpread + 1));
        return (sum - 2 * kGrainSpread) / 2;
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int luma = sample();
            const int tint = static_cast<int>(engine() % 3) - 1;
            auto channel = [](int v) { return std::clamp(v, 0, 255); };
            const QRgb p = row[x];
            row[x] = qRgb(channel(qRed(p) + luma + tint), channel(qGreen(p) + luma),
                          channel(qBlue(p) + luma - tint));
        }
    }
}

}  // namespace

QImage render_meter_photo(QSize size) {
    const qreal density = kOversample * qreal(size.width()) / kPhotoWidth;
    QImage canvas(qRound(kPhotoWidth * density), qRound(kPhotoHeight * density),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(density, density);

        draw_background(painter);
        draw_body_shadows(painter);
        draw_feet(painter);
        draw_base(painter);
        draw_terminals(painter);
        draw_cover_frame(painter);
        draw_zero_adjuster(painter);
        draw_dial_plate(painter);
        draw_scales(painter);
        draw_dial_markings(painter);
        draw_needle(painter);
        draw_pivot_housing(painter);
        draw_cover_glass(painter);
    }
    QImage photo = canvas.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    add_grain(photo);
    return photo;
}

}  // namespace quiz
