/*
 * Turns a circuit into a figure in fixed design units, and tells what a click hit from the same
 * geometry. Each shape has a table of node points; wire paths, symbols, meter positions and hit
 * tests all start from it through node_point, so moving a point there moves the figure and its
 * click areas together. paint_diagram runs a Drawing over the scene in layers, the later ones
 * covering the earlier. A placement with a negative `wire` stands across two nodes and is routed
 * by across_route; any other sits on the longest run of its wire.
 */
#include "circuit/diagram.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace circuit {

// A const at namespace scope is private to its file unless declared extern first, so the
// declarations in diagram.h must stay included for other files to link to the palettes.
const DiagramPalette kDarkDiagram{
    .background = QColor(0x10, 0x10, 0x10),
    .ink = QColor(0xF0, 0xF0, 0xF0),
    .glow = QColor(0xFF, 0xE0, 0x40),
    .plus = QColor(0xFF, 0x60, 0x60),
    .choice = QColor(0x40, 0xD0, 0xFF),
};
const DiagramPalette kLightDiagram{
    .background = Qt::white,
    .ink = Qt::black,
    .glow = QColor(0xE0, 0xA0, 0x00),
    .plus = QColor(0xC0, 0x00, 0x00),
    .choice = QColor(0x00, 0x5A, 0xC0),
};

namespace {

// The loop's sides and rows: the switch up the left, the parts along the top (a parallel
// circuit's second branch under the first), the source along the bottom.
constexpr double kLeft = 90;
constexpr double kRight = 400;
constexpr double kTop = 90;
constexpr double kSecond = 170;
constexpr double kBottom = 280;

// A voltmeter laid across two points stands this far out from them, beside what it measures.
constexpr double kAcrossTop = 60;
constexpr double kAcross = 55;

constexpr double kBulbRadius = 14;
constexpr QSizeF kResistor{40, 14};
constexpr double kLongPlate = 40;
constexpr double kShortPlate = 20;
constexpr double kPlateGap = 6;
constexpr double kSwitchReach = 22;  // from the switch's middle to each contact
constexpr double kNameBelow = 26;

constexpr int kNamePixels = 14;
constexpr int kMarkPixels = 17;
constexpr int kLetterPixels = 19;

// Node points, by node number as make_circuit numbers them.
const QPointF kSingleNodes[] = {{280, kBottom}, {200, kBottom}, {kLeft, 225},
                                {kLeft, 155},   {170, kTop},    {330, kTop}};
// Split and join keep numbers 4 and 5, so the points do not run from left to right: the first part
// spans 4 to 6 (140 to 220), a wire 6 to 7 (220 to 300), the second part 7 to 5 (300 to 380).
const QPointF kSeriesNodes[] = {{280, kBottom}, {200, kBottom}, {kLeft, 225}, {kLeft, 155},
                                {140, kTop},    {380, kTop},    {220, kTop},  {300, kTop}};
const QPointF kParallelNodes[] = {{280, kBottom}, {200, kBottom}, {kLeft, 225}, {kLeft, 155},
                                  {140, kTop},    {370, kTop},    {195, kTop},  {305, kTop},
                                  {195, kSecond}, {305, kSecond}};

std::span<const QPointF> nodes_of(Shape shape) {
    switch (shape) {
        case Shape::Single:
            return kSingleNodes;
        case Shape::Series:
            return kSeriesNodes;
        case Shape::Parallel:
            break;
    }
    return kParallelNodes;
}

// The corners a wire turns at between its ends: the lines round the loop's corners, and in
// parallel the second branch's corners under the split and the join.
std::vector<QPointF> corners(const Circuit& circuit, int element) {
    const Element& e = circuit.elements.at(static_cast<std::size_t>(element));
    const QPointF a = node_point(circuit, e.a);
    const QPointF b = node_point(circuit, e.b);
    // The loop's own wires must be picked out before the general rule further down. That rule
    // would take the single circuit's last wire, from (330, 90) to (280, 280), through (330, 280)
    // instead of round by x = 400.
    if (e.a == 1) return {{kLeft, kBottom}};                    // + side to the switch
    if (e.b == 0) return {{kRight, a.y()}, {kRight, kBottom}};  // back to the − side
    if (a.x() == kLeft) return {{kLeft, kTop}};                 // the switch to the parts
    // Turns at the level of the lower end: split (140, 90) to (195, 170) goes by (140, 170), and
    // (305, 170) to join (370, 90) by (370, 170). The first branch is level with both and needs no
    // corner.
    if (a.y() != b.y()) return {a.y() < b.y() ? QPointF(a.x(), b.y()) : QPointF(b.x(), a.y())};
    return {};
}

// Two equal points have no direction; (1, 0) stands in, so that nothing is divided by zero.
QPointF unit(QPointF from, QPointF to) {
    const QLineF line(from, to);
    return line.length() > 0 ? (to - from) / line.length() : QPointF(1, 0);
}

// At a right angle to `d`, turned toward the top of the drawing (or its left).
QPointF across_of(QPointF d) {
    // Gives the same side whichever way `d` runs: (1, 0) and (-1, 0) both give (0, -1), up, as y
    // grows downward. A vertical `d` gives (-1, 0).
    const QPointF n(d.y(), -d.x());
    return n.y() < 0 || (n.y() == 0 && n.x() < 0) ? n : -n;
}

// Distance to the segment, not to the endless line: `t` is the foot of the perpendicular as a
// share of the way from `a` to `b`, held to 0..1 so that a point past an end is measured to that
// end.
double distance_to(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + t * ab).length();
}

// The nearest of the path's segments; a path of fewer than two points has none and is infinitely
// far.
double distance_to(QPointF p, const std::vector<QPointF>& path) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < path.size(); ++i)
        best = std::min(best, distance_to(p, path[i - 1], path[i]));
    return best;
}

// A voltmeter across two points: the line it stands on, out from them, and the two leads.
struct Across {
    QPointF centre;
    QPointF direction;                          // from the meter's plus end to its minus end
    std::array<std::vector<QPointF>, 2> leads;  // from the plus point, from the minus point
};

Across across_route(const Circuit& circuit, const Placement& placement) {
    const QPointF p = node_point(circuit, placement.plus);
    const QPointF m = node_point(circuit, placement.minus);
    const QPointF mid = (p + m) / 2;
    Across a;
    // The larger of the two offsets decides whether the meter lies along a row or stands beside a
    // column; a tie counts as a row.
    const bool level = std::abs(p.x() - m.x()) >= std::abs(p.y() - m.y());
    if (level) {
        // The top row sends its meter up (90 gives 30); lower rows send theirs down (170 gives
        // 225, 280 gives 335). The circle, 17 in radius, then still fits the area's height of 360.
        const double y = mid.y() <= kTop ? mid.y() - kAcrossTop : mid.y() + kAcross;
        a.centre = {mid.x(), y};
        a.direction = {p.x() <= m.x() ? 1.0 : -1.0, 0};
        for (int i = 0; i < 2; ++i) {
            const QPointF from = i == 0 ? p : m;
            // Each lead ends at the circle's edge on its own side. With plus at (170, 90) and
            // minus at (330, 90) the centre is (250, 30), and the leads arrive at x = 233 and x =
            // 267; swapping the points swaps the ends too.
            const double side = (i == 0 ? -1 : 1) * a.direction.x();
            a.leads[static_cast<std::size_t>(i)] = {
                from, {from.x(), y}, {a.centre.x() + side * kMeterRadius, y}};
        }
    } else {
        // Outward from the middle of the area, x = 240: across the switch at x = 90 the meter
        // stands at 35.
        const double x =
            mid.x() < kDiagramArea.center().x() ? mid.x() - kAcross : mid.x() + kAcross;
        a.centre = {x, mid.y()};
        a.direction = {0, p.y() <= m.y() ? 1.0 : -1.0};
        for (int i = 0; i < 2; ++i) {
            const QPointF from = i == 0 ? p : m;
            const double side = (i == 0 ? -1 : 1) * a.direction.y();
            a.leads[static_cast<std::size_t>(i)] = {
                from, {x, from.y()}, {x, a.centre.y() + side * kMeterRadius}};
        }
    }
    return a;
}

// A pixel size is in the painter's own units, so text scales with the rest of the figure, which a
// point size would not do in the same way.
QFont sized(const QFont& base, int pixels, bool bold) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Leaves `font` set on the painter and draws in its current pen, so callers set the colour first.
void centred_text(QPainter& painter, QPointF centre, const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    painter.setFont(font);
    painter.drawText(
        QRectF(centre.x() - width / 2, centre.y() - metrics.height() / 2, width, metrics.height()),
        Qt::AlignCenter | Qt::TextDontClip, text);
}

constexpr NameReading kNameReadings[] = {{u"豆電球", u"まめでんきゅう"},
                                         {u"抵抗器", u"ていこうき"},
                                         {u"電源装置", u"でんげんそうち"},
                                         {u"電池", u"でんち"}};

// A name centred on `centre`, and with `furigana` the reading of its kanji over them: the name
// stands lower by the reading's height, clear of its part's symbol. The reading is larger than
// half the name, as the drawing is shown smaller than its design.
void name_text(QPainter& painter, QPointF centre, const QString& name, const QFont& font,
               bool furigana) {
    // Matched as a prefix because a part's name carries a letter after the kanji. No listed name
    // begins another, so at most one matches.
    const NameReading* reading = nullptr;
    for (const NameReading& r : kNameReadings) {
        if (name.startsWith(QStringView(r.kanji))) reading = &r;
    }
    if (!furigana || !reading) {
        centred_text(painter, centre, name, font);
        return;
    }
    QFont small = font;
    small.setBold(false);
    // A 14 pixel name gets a 9 pixel reading; the lower bound keeps the size valid for
    // setPixelSize.
    small.setPixelSize(std::max(1, font.pixelSize() * 2 / 3));
    const QFontMetricsF metrics(font);
    const QFontMetricsF small_metrics(small);
    const QPointF lowered = centre + QPointF(0, small_metrics.height());
    centred_text(painter, lowered, name, font);
    const QString kanji = QString::fromUtf16(reading->kanji);
    // The reading is centred over the kanji alone, not over the letter that follows, so it is
    // placed from the name's left edge.
    const double left = lowered.x() - metrics.horizontalAdvance(name) / 2;
    centred_text(painter,
                 {left + metrics.horizontalAdvance(kanji) / 2,
                  lowered.y() - metrics.height() / 2 - small_metrics.height() / 2},
                 QString::fromUtf16(reading->kana), small);
}

void polyline(QPainter& painter, const std::vector<QPointF>& path) {
    painter.drawPolyline(path.data(), static_cast<int>(path.size()));
}

class Drawing {
public:
    // Holds references and dereferences `scene.circuit`, so the circuit must be set and, like the
    // scene and the palette, must outlive this object.
    Drawing(QPainter& painter, const DiagramScene& scene, const DiagramPalette& palette)
        : p_(painter),
          scene_(scene),
          c_(*scene.circuit),
          palette_(palette),
          ink_(palette.ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin) {}

    // The order matters: the meter's filled circle has to come after the wire it covers, and the
    // rings of the points go on top of everything.
    void draw() {
        p_.fillRect(kDiagramArea, palette_.background);
        for (std::size_t i = 0; i < c_.elements.size(); ++i) element(static_cast<int>(i));
        junctions();
        if (scene_.meter) meter(*scene_.meter);
        if (scene_.show_points) points();
    }

private:
    // Pen and brush are set anew for each element, because the symbols leave their own colours
    // behind.
    void element(int index) {
        const Element& e = c_.elements[static_cast<std::size_t>(index)];
        p_.setPen(ink_);
        p_.setBrush(Qt::NoBrush);
        const QPointF a = node_point(c_, e.a);
        const QPointF b = node_point(c_, e.b);
        switch (e.kind) {
            case ElementKind::Wire:
                polyline(p_, wire_path(c_, index));
                return;
            case ElementKind::Source:
                source(e, a, b);
                return;
            case ElementKind::Switch:
                key(e, a, b);
                return;
            case ElementKind::Part:
                part(index, e, a, b);
                return;
            case ElementKind::Ammeter:
            case ElementKind::Voltmeter:
                return;  // only in a solver's copy of the circuit
        }
    }

    // The long plate is the + side, marked as the textbook marks it.
    void source(const Element& e, QPointF a, QPointF b) {
        const QPointF mid = (a + b) / 2;
        const QPointF d = unit(a, b);
        const QPointF n = across_of(d);
        // With a = (280, 280) and b = (200, 280), `d` points left: the + plate stands at x = 237,
        // the − plate at 243, and the + mark at (227, 258), above and beyond its plate. The name
        // goes to the opposite side, below.
        const QPointF plus = mid + d * (kPlateGap / 2);
        const QPointF minus = mid - d * (kPlateGap / 2);
        p_.drawLine(a, minus);
        p_.drawLine(b, plus);
        p_.drawLine(plus + n * (kLongPlate / 2), plus - n * (kLongPlate / 2));
        QPen thick = ink_;
        thick.setWidthF(5);
        p_.setPen(thick);
        p_.drawLine(minus + n * (kShortPlate / 2), minus - n * (kShortPlate / 2));
        p_.setPen(palette_.plus);
        centred_text(p_, plus + d * 10 + n * (kLongPlate / 2 + 2), u"＋"_qs,
                     sized(scene_.font, kMarkPixels, true));
        p_.setPen(palette_.ink);
        name_text(p_, mid - n * kNameBelow,
                  e.source == SourceKind::Battery ? u"電池"_qs : u"電源装置"_qs,
                  sized(scene_.font, kNamePixels, false), scene_.furigana);
    }

    void key(const Element& e, QPointF a, QPointF b) {
        const QPointF mid = (a + b) / 2;
        const QPointF d = unit(a, b);
        const QPointF from = mid - d * kSwitchReach;
        const QPointF to = mid + d * kSwitchReach;
        p_.drawLine(a, from);
        p_.drawLine(to, b);
        if (e.closed) {
            p_.drawLine(from, to);
        } else {
            // Lifted off its far contact by a quarter of a right angle.
            const QPointF n = -across_of(d);
            // The lever keeps the length between the contacts, 44, so its tip falls short of the
            // far one: it ends about 40 along the line and 19 to the side, clear of the name,
            // which starts 26 to the right.
            const QPointF lever = d * std::cos(0.45) + n * std::sin(0.45);
            p_.drawLine(from, from + lever * (2 * kSwitchReach));
        }
        // Filled with the background and drawn after the lines, so that the contacts show as open
        // rings.
        p_.setBrush(palette_.background);
        p_.drawEllipse(from, 3, 3);
        p_.drawEllipse(to, 3, 3);
        p_.setPen(palette_.ink);
        const QFont font = sized(scene_.font, kNamePixels, false);
        const QFontMetricsF metrics(font);
        p_.setFont(font);
        p_.drawText(QPointF(mid.x() + 26, mid.y() + metrics.ascent() / 2 - 2), u"スイッチ"_qs);
    }

    void part(int index, const Element& e, QPointF a, QPointF b) {
        const QPointF mid = (a + b) / 2;
        const QPointF d = unit(a, b);
        // Half the symbol's length along the line, where the leads stop so as not to run through
        // it.
        const double half = e.part == PartKind::Bulb ? kBulbRadius : kResistor.width() / 2;
        p_.drawLine(a, mid - d * half);
        p_.drawLine(mid + d * half, b);
        if (e.part == PartKind::Bulb) {
            // `lit` may be shorter than the element list, or empty; a bulb without an entry is
            // drawn dark.
            const bool lit = index < static_cast<int>(scene_.lit.size()) &&
                             scene_.lit[static_cast<std::size_t>(index)];
            if (lit) {
                p_.setPen(QPen(palette_.glow, 2));
                for (int ray = 0; ray < 8; ++ray) {
                    // The offset of an eighth of π turns the rays away from the horizontal, where
                    // the leads run into the bulb.
                    const double angle = ray * std::numbers::pi / 4 + std::numbers::pi / 8;
                    const QPointF r(std::cos(angle), std::sin(angle));
                    p_.drawLine(mid + r * (kBulbRadius + 4), mid + r * (kBulbRadius + 11));
                }
                p_.setPen(ink_);
                p_.setBrush(palette_.glow);
            }
            p_.drawEllipse(mid, kBulbRadius, kBulbRadius);
            // Puts the ends of the cross on the circle: 14 × √0.5 is about 9.9 each way.
            const double arm = kBulbRadius * std::sqrt(0.5);
            p_.drawLine(mid + QPointF(-arm, -arm), mid + QPointF(arm, arm));
            p_.drawLine(mid + QPointF(-arm, arm), mid + QPointF(arm, -arm));
            p_.setBrush(Qt::NoBrush);
        } else {
            const bool level = std::abs(d.x()) >= std::abs(d.y());
            const QSizeF size = level ? kResistor : kResistor.transposed();
            p_.drawRect(QRectF(mid - QPointF(size.width() / 2, size.height() / 2), size));
        }
        // The part asked about has its name in bold; the default of -1 matches no index.
        const QFont font = sized(scene_.font, kNamePixels, index == scene_.asked);
        p_.setPen(palette_.ink);
        name_text(p_, mid + QPointF(0, kNameBelow), e.name, font, scene_.furigana);
    }

    // The dots where three lines meet, as a textbook marks a branch.
    void junctions() {
        // Counts the element ends at each node. The parallel split has three, the main line and
        // two branches, while a plain joint has two and gets no dot.
        std::vector<int> ends(static_cast<std::size_t>(c_.nodes), 0);
        for (const Element& e : c_.elements) {
            ++ends[static_cast<std::size_t>(e.a)];
            ++ends[static_cast<std::size_t>(e.b)];
        }
        // A voltmeter laid across adds an end to both its points, turning a plain joint into a
        // branch. A meter in a wire takes that wire's place and changes no count.
        if (scene_.meter && scene_.meter->placement.wire < 0) {
            ++ends[static_cast<std::size_t>(scene_.meter->placement.plus)];
            ++ends[static_cast<std::size_t>(scene_.meter->placement.minus)];
        }
        p_.setPen(Qt::NoPen);
        p_.setBrush(palette_.ink);
        for (Node n = 0; n < c_.nodes; ++n) {
            if (ends[static_cast<std::size_t>(n)] >= 3) p_.drawEllipse(node_point(c_, n), 4, 4);
        }
        p_.setBrush(Qt::NoBrush);
    }

    // The scene's circuit still has the wire a meter was cut into, so the filled circle is what
    // hides it.
    void meter(const Placed& placed) {
        const Placement& placement = placed.placement;
        const QPointF centre = meter_centre(c_, placement);
        if (placement.wire < 0) {
            p_.setPen(ink_);
            for (const auto& lead : across_route(c_, placement).leads) polyline(p_, lead);
        }
        p_.setPen(ink_);
        p_.setBrush(palette_.background);
        p_.drawEllipse(centre, kMeterRadius, kMeterRadius);
        p_.setBrush(Qt::NoBrush);
        centred_text(p_, centre, placement.meter == Meter::Ammeter ? u"A"_qs : u"V"_qs,
                     sized(scene_.font, kLetterPixels, true));
        const QFont mark = sized(scene_.font, kMarkPixels, true);
        const auto ends = meter_ends(c_, placement);
        // Until the polarity is chosen both ends carry the same question mark, at the very places
        // meter_end_at compares a click with.
        if (!placed.polarity_chosen) {
            p_.setPen(palette_.choice);
            for (const QPointF& end : ends) centred_text(p_, end, u"？"_qs, mark);
            return;
        }
        p_.setPen(palette_.plus);
        centred_text(p_, ends[0], u"＋"_qs, mark);
        p_.setPen(palette_.ink);
        centred_text(p_, ends[1], u"－"_qs, mark);
    }

    void points() {
        p_.setPen(QPen(palette_.choice, 2));
        for (Node n = 0; n < c_.nodes; ++n) {
            // An empty `first_point` equals no node, so then every point gets the smaller, hollow
            // ring.
            const bool first = scene_.first_point == n;
            p_.setBrush(first ? QBrush(palette_.choice) : QBrush(Qt::NoBrush));
            p_.drawEllipse(node_point(c_, n), first ? 7 : 6, first ? 7 : 6);
        }
        p_.setBrush(Qt::NoBrush);
    }

    QPainter& p_;
    const DiagramScene& scene_;
    const Circuit& c_;
    const DiagramPalette& palette_;
    QPen ink_;
};

}  // namespace

// `node` must belong to this circuit: the tables hold just the nodes make_circuit creates, 6, 8 or
// 10 by shape, and the index is used as it comes.
QPointF node_point(const Circuit& circuit, Node node) {
    return nodes_of(circuit.shape)[static_cast<std::size_t>(node)];
}

std::vector<QPointF> wire_path(const Circuit& circuit, int element) {
    const Element& e = circuit.elements.at(static_cast<std::size_t>(element));
    std::vector<QPointF> path{node_point(circuit, e.a)};
    const std::vector<QPointF> turns = corners(circuit, element);
    path.insert(path.end(), turns.begin(), turns.end());
    path.push_back(node_point(circuit, e.b));
    return path;
}

std::span<const NameReading> name_readings() { return kNameReadings; }

// `path` must not be empty. Of equal runs the first wins, and starting below zero lets even a run
// of no length count. The wire (200, 280), (90, 280), (90, 225) has runs of 110 and 55, so the
// first is taken.
std::pair<QPointF, QPointF> longest_run(const std::vector<QPointF>& path) {
    std::pair<QPointF, QPointF> run{path.front(), path.back()};
    double longest = -1;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double length = QLineF(path[i - 1], path[i]).length();
        if (length > longest) {
            longest = length;
            run = {path[i - 1], path[i]};
        }
    }
    return run;
}

// `best` starts at the reach, so a click exactly 12 away still counts and one further off finds
// nothing. On a tie the later wire wins, as at a node where several meet.
std::optional<int> wire_at(const Circuit& circuit, QPointF at) {
    std::optional<int> found;
    double best = kHitReach;
    for (int w : circuit.indices_of(ElementKind::Wire)) {
        const double d = distance_to(at, wire_path(circuit, w));
        if (d <= best) {
            best = d;
            found = w;
        }
    }
    return found;
}

// Works as wire_at does, but by distance to the points alone.
std::optional<Node> node_at(const Circuit& circuit, QPointF at) {
    std::optional<Node> found;
    double best = kHitReach;
    for (Node n = 0; n < circuit.nodes; ++n) {
        const double d = QLineF(at, node_point(circuit, n)).length();
        if (d <= best) {
            best = d;
            found = n;
        }
    }
    return found;
}

// The switch's line runs upward, so the rectangle between its contacts has a negative height until
// normalized. With the contacts at (90, 212) and (90, 168) the area taken is x from 78 to 166 and
// y from 164 to 216.
bool switch_at(const Circuit& circuit, QPointF at) {
    for (int s : circuit.indices_of(ElementKind::Switch)) {
        const Element& e = circuit.elements.at(static_cast<std::size_t>(s));
        const QPointF a = node_point(circuit, e.a);
        const QPointF b = node_point(circuit, e.b);
        const QPointF mid = (a + b) / 2;
        const QPointF d = unit(a, b);
        // The lever swings out to the right of the line, and the name stands there too.
        const QRectF reach = QRectF(mid - d * kSwitchReach, mid + d * kSwitchReach)
                                 .normalized()
                                 .adjusted(-kHitReach, -4, 3 * kHitReach + 40, 4);
        if (reach.contains(at)) return true;
    }
    return false;
}

QPointF meter_centre(const Circuit& circuit, const Placement& placement) {
    if (placement.wire < 0) return across_route(circuit, placement).centre;
    const auto [from, to] = longest_run(wire_path(circuit, placement.wire));
    return (from + to) / 2;
}

std::array<QPointF, 2> meter_ends(const Circuit& circuit, const Placement& placement) {
    const QPointF centre = meter_centre(circuit, placement);
    QPointF d;  // from the plus end to the minus end
    if (placement.wire < 0) {
        d = across_route(circuit, placement).direction;
    } else {
        const auto [from, to] = longest_run(wire_path(circuit, placement.wire));
        const Element& w = circuit.elements.at(static_cast<std::size_t>(placement.wire));
        // The run goes from the wire's `a` to its `b`, so it is turned round when plus is at `b`.
        d = unit(from, to) * (placement.plus == w.a ? 1.0 : -1.0);
    }
    const QPointF n = across_of(d);
    // The marks stand 26 along the line and 14 beside it, off both circle and wire. For a centre
    // of (145, 280) with plus on the right they are at (171, 266) and (119, 266).
    constexpr double kOut = kMeterRadius + 9;
    return {centre - d * kOut + n * 14, centre + d * kOut + n * 14};
}

std::optional<int> meter_end_at(const Circuit& circuit, const Placement& placement, QPointF at) {
    const QPointF centre = meter_centre(circuit, placement);
    // A reach of 37 from the centre takes in both marks, which are about 29.5 away. Within it the
    // nearer end is returned, and plus on a tie.
    if (QLineF(at, centre).length() > kMeterRadius + kHitReach + 8) return std::nullopt;
    const auto ends = meter_ends(circuit, placement);
    return QLineF(at, ends[0]).length() <= QLineF(at, ends[1]).length() ? 0 : 1;
}

// Draws under whatever transform the painter already has, which is how callers scale the figure;
// save and restore give back the pen, brush, font and hints they had set.
void paint_diagram(QPainter& painter, const DiagramScene& scene, const DiagramPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Drawing(painter, scene, palette).draw();
    painter.restore();
}

}  // namespace circuit
