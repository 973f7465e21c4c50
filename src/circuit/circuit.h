#pragma once

#include <QString>
#include <vector>

// A question's circuit as plain data: numbered nodes and the elements between two of them. The
// window draws it and the solver computes it; neither knows what the other does with it.
namespace circuit {

using Node = int;

enum class ElementKind { Source, Switch, Part, Wire, Ammeter, Voltmeter };
enum class SourceKind { Battery, PowerSupply };  // 電池, 電源装置
enum class PartKind { Bulb, Resistor };          // 豆電球, 抵抗器

// A wire and a closed switch are not ideal: a zero resistance has no conductance to put into the
// solver's matrix. A hundred-thousandth of an ohm is far below anything a pupil compares it with.
inline constexpr double kWireResistance = 1e-5;
// The meters as the textbook models them: the ammeter nearly a wire, the voltmeter nearly a gap.
inline constexpr double kAmmeterResistance = 0.01;
inline constexpr double kVoltmeterResistance = 1e6;

// Each element runs from `a` to `b`. The circuits are built so that, with the switch closed, the
// current flows from `a` to `b` through every wire and part. A source's `a` is its − side and `b`
// its + side; a meter's `a` is where its + lead goes.
struct Element {
    ElementKind kind = ElementKind::Wire;
    Node a = 0;
    Node b = 0;
    double resistance = kWireResistance;
    double emf = 0;      // sources only: how far `b` stands above `a` when no current flows
    bool closed = true;  // switches only
    PartKind part = PartKind::Bulb;
    SourceKind source = SourceKind::Battery;
    QString name;  // parts only: 豆電球A, 抵抗器B
};

// The shapes a question uses. Every connection is a wire of its own, so that an ammeter can be cut
// into any of them: source + → wire → switch → wire → part(s) → wire → source −; in parallel
// the main line splits at one node into the two branches and joins again at another.
enum class Shape { Single, Series, Parallel };

struct Circuit {
    Shape shape = Shape::Single;  // how make_circuit laid it out, which its drawing follows
    int nodes = 0;
    std::vector<Element> elements;

    // The index of the part called `name`, or -1.
    int find_part(const QString& name) const;
    // Every index of an element of `kind`, in order.
    std::vector<int> indices_of(ElementKind kind) const;
};

struct Source {
    SourceKind kind = SourceKind::Battery;
    double emf = 1.5;
    // Small but not nil, so that a short circuit has a finite (and large) current.
    double internal_resistance = 0.1;
};

struct Part {
    PartKind kind = PartKind::Bulb;
    QString name;
    double resistance = 10;
};

// `parts` holds one part for Single and two for Series and Parallel. The switch starts open.
Circuit make_circuit(Shape shape, const Source& source, const std::vector<Part>& parts);

}  // namespace circuit
