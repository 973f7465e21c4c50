#include "meter/dial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "meter/palette.h"
#include "meter/range_table.h"
#include "platform/canvas.h"

namespace meter {
namespace {

constexpr int kLongReach = 10;  // beyond the needle's tip
constexpr int kShortReach = 5;
constexpr double kDiscRadius = 133;
// A lit tick also runs this far into the disc, so that a pupil finds it at a glance.
constexpr double kLitInside = 12;

// The line operation takes its end point in single precision, not rounded to whole pixels.
QPointF at_angle(QPointF pivot, double radius, double angle) {
    return {static_cast<float>(pivot.x() + radius * std::cos(angle)),
            static_cast<float>(pivot.y() - radius * std::sin(angle))};
}

struct Segment {
    QPointF from, to;
};

// The three frames of the dial, not centred on one another.
const QPointF kFrames[][2] = {
    {{40, 100}, {349, 280}}, {{35, 95}, {355, 310}}, {{30, 90}, {360, 315}}};

// The front face, its lower corners rounded in two steps; at the lower left the line also runs
// over the steps back and forth, which leaves a short diagonal inside the corner.
const QPointF kFrontFace[] = {{10, 370},  {10, 80},   {380, 80}, {380, 370}, {378, 374},
                              {374, 378}, {370, 380}, {20, 380}, {16, 378},  {10, 370},
                              {12, 374},  {16, 378},  {12, 374}, {10, 370}};
// The top face seen from above the front, its back edge broken where the terminals sit.
const QPointF kTopLeft[] = {{10, 80}, {30, 20}, {32, 16}, {36, 12}, {40, 10}, {67, 10}};
const Segment kBackEdge[] = {{{93, 10}, {137, 10}}, {{163, 10}, {207, 10}}, {{233, 10}, {287, 10}}};
const QPointF kTopRight[] = {{313, 10}, {350, 10}, {354, 12}, {358, 16}, {360, 20}, {380, 80}};

constexpr double kTerminalRadius = 13;
constexpr double kTerminalAspect = 0.54;
constexpr double kHoleRadius = 7;

// A terminal and the five lines of its post: the outer two from the ends of the terminal, the
// inner three from its lower edge.
struct Terminal {
    QPointF centre;
    double hole_aspect;
    Segment post[5];
};

// The range terminals from the left; the table of ranges tells which range each one is. The
// leftmost hole is the flatter one.
const Terminal kRangeTerminals[] = {
    {{80, 10},
     0.43,
     {{{67, 10}, {62, 60}},
      {{75, 17}, {71, 62}},
      {{80, 63}, {80, 17}},
      {{86, 16}, {89, 61}},
      {{93, 10}, {98, 60}}}},
    {{150, 10},
     0.54,
     {{{132, 60}, {137, 10}},
      {{140, 62}, {143, 17}},
      {{150, 63}, {150, 14}},
      {{160, 61}, {157, 16}},
      {{168, 60}, {163, 10}}}},
    {{220, 10},
     0.54,
     {{{202, 60}, {207, 10}},
      {{210, 61}, {213, 17}},
      {{220, 63}, {220, 17}},
      {{229, 62}, {226, 16}},
      {{238, 60}, {233, 10}}}},
};
static_assert(std::size(kRangeTerminals) == kTerminalCount,
              "every terminal of the range table needs its place on the dial");

// The positive terminal, common to every range, at the right.
const Terminal kPositive = {{300, 10},
                            0.54,
                            {{{282, 60}, {287, 10}},
                             {{290, 62}, {293, 16}},
                             {{300, 63}, {300, 17}},
                             {{310, 61}, {307, 16}},
                             {{318, 60}, {313, 10}}}};

// In the solid fill that the caller has set.
void terminal(platform::Canvas& canvas, const Terminal& t, QColor outer, QColor hole_rim) {
    canvas.setFillColor(outer);
    canvas.circle(t.centre, kTerminalRadius, outer, kTerminalAspect);
    canvas.setFillColor(kBlack);
    canvas.circle(t.centre, kHoleRadius, hole_rim, t.hole_aspect);
}

void post(platform::Canvas& canvas, const Terminal& t) {
    for (const Segment& s : t.post) canvas.line(s.from, s.to, kWhite);
}

bool among(std::span<const int> ticks, int tick) {
    return std::find(ticks.begin(), ticks.end(), tick) != ticks.end();
}

// The black disc over the ticks' inner parts, and the lit ticks' runs into it.
void disc(platform::Canvas& canvas, QPointF pivot, std::span<const double> lit_positions) {
    canvas.setFillStyle(platform::FillStyle::Solid);
    canvas.setFillColor(kBlack);
    canvas.circle(pivot, kDiscRadius, kBlack);
    for (const double position : lit_positions) {
        const double at = kFirstAngle + position * kAngleStep;
        canvas.line(at_angle(pivot, kDiscRadius - kLitInside, at), at_angle(pivot, kDiscRadius, at),
                    kHighlight);
    }
}

template <std::size_t N>
void connected(platform::Canvas& canvas, const QPointF (&points)[N]) {
    canvas.line(points[0], points[1]);
    for (std::size_t i = 2; i < N; ++i) canvas.lineTo(points[i]);
}

}  // namespace

// A lit tick is its white self in another colour, so that the plain scale drawn again leaves
// nothing of the light.
void draw_scale(platform::Canvas& canvas, const Instrument& instrument, QPointF pivot,
                int needle_len, std::span<const int> lit) {
    canvas.setDrawMode(platform::DrawMode::Copy);
    std::vector<double> lit_positions;
    for (int d = instrument.first_tick; d <= instrument.divisions; ++d) {
        const bool is_lit = among(lit, d);
        const double at = kFirstAngle + instrument.position(d) * kAngleStep;
        const int reach = d % instrument.ticks_per_long == 0 ? kLongReach : kShortReach;
        canvas.line(pivot, at_angle(pivot, needle_len + reach, at), is_lit ? kHighlight : kWhite);
        if (is_lit) lit_positions.push_back(instrument.position(d));
    }
    disc(canvas, pivot, lit_positions);
}

void draw_body(platform::Canvas& canvas) {
    canvas.setDrawMode(platform::DrawMode::Copy);
    canvas.setForeColor(kWhite);
    canvas.setFillStyle(platform::FillStyle::Transparent);
    for (const auto& frame : kFrames) canvas.box(frame[0], frame[1]);
    connected(canvas, kFrontFace);
    connected(canvas, kTopLeft);
    for (const Segment& s : kBackEdge) canvas.line(s.from, s.to);
    connected(canvas, kTopRight);

    canvas.setFillStyle(platform::FillStyle::Solid);
    for (const Terminal& t : kRangeTerminals) {
        terminal(canvas, t, kLightMagenta, kBlack);
    }
    terminal(canvas, kPositive, kRed, kLightMagenta);
    // The posts stand over the terminals' lower edges.
    for (const Terminal& t : kRangeTerminals) post(canvas, t);
    post(canvas, kPositive);
}

}  // namespace meter
