#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "circuit/placement.h"

class QPainter;

// A question's circuit drawn as a textbook draws it: the source along the bottom with its +
// side marked, the switch up the left, the parts along the top (in parallel, one branch under
// the other), each in its symbol, and the meter in its circle (Ⓐ, Ⓥ) once it is placed. Drawn in
// design units with a QPainter, so that a window, a larger window and a printed page show the same
// figure; the window finds what a click hit through the same geometry.
namespace circuit {

inline constexpr QRectF kDiagramArea{0, 0, 480, 360};
// A click this near a wire or a point takes it, in design units.
inline constexpr double kHitReach = 12;

struct DiagramPalette {
    QColor background;
    QColor ink;     // wires, symbols, names
    QColor glow;    // a lit bulb
    QColor plus;    // the + marks, of the source and of the meter
    QColor choice;  // what the pupil has picked and what may be picked next
};
extern const DiagramPalette kDarkDiagram;
extern const DiagramPalette kLightDiagram;

struct DiagramScene {
    const Circuit* circuit = nullptr;
    std::optional<Placed> meter;
    // The first point of a voltmeter the pupil is laying across two, ringed.
    std::optional<Node> first_point;
    // The points a voltmeter may be laid across, ringed while the pupil is choosing them.
    bool show_points = false;
    // By element of the circuit: a bulb that lights (the switch closed).
    std::vector<bool> lit;
    // The part the question asks about, its name underlined.
    int asked = -1;
    QFont font;  // the family and the weight of the names; sizes are the drawing's own
    // Whether the names written in kanji have their readings over them.
    bool furigana = false;
};

void paint_diagram(QPainter& painter, const DiagramScene& scene, const DiagramPalette& palette);

// Where node `node` stands, and the corners a wire runs through from its `a` to its `b`.
QPointF node_point(const Circuit& circuit, Node node);
std::vector<QPointF> wire_path(const Circuit& circuit, int element);
// The names the drawing writes in kanji, each with its reading: a part's name is one of these
// followed by its letter.
struct NameReading {
    const char16_t* kanji;
    const char16_t* kana;
};
std::span<const NameReading> name_readings();

// The longest straight run of a wire's path, where a meter cut into it stands and its label goes:
// {from, to}, in the direction from the wire's `a` to its `b`.
std::pair<QPointF, QPointF> longest_run(const std::vector<QPointF>& path);

// What a click at `at` (design units) hits: the wire nearest within kHitReach, the point, the
// switch, or for a placed meter the end nearer (0: the placement's plus, 1: its minus).
std::optional<int> wire_at(const Circuit& circuit, QPointF at);
std::optional<Node> node_at(const Circuit& circuit, QPointF at);
bool switch_at(const Circuit& circuit, QPointF at);
std::optional<int> meter_end_at(const Circuit& circuit, const Placement& placement, QPointF at);

// Where the meter's circle stands, and where its two ends (plus, minus) are marked + and −.
QPointF meter_centre(const Circuit& circuit, const Placement& placement);
std::array<QPointF, 2> meter_ends(const Circuit& circuit, const Placement& placement);
inline constexpr double kMeterRadius = 17;

}  // namespace circuit
