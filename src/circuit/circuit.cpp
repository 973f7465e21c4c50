/*
 * Lays out a circuit as one loop, from the source's + side through the switch and the parts back
 * to its − side, and looks elements up in it by name or by kind. Node numbers follow the order of
 * the calls to Builder::node, and the drawing's tables of points are indexed by those numbers, so
 * reordering the calls in make_circuit would put nodes in the wrong places.
 */
#include "circuit/circuit.h"

namespace circuit {

int Circuit::find_part(const QString& name) const {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].kind == ElementKind::Part && elements[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<int> Circuit::indices_of(ElementKind kind) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].kind == kind) found.push_back(static_cast<int>(i));
    }
    return found;
}

namespace {

Element element(ElementKind kind, Node a, Node b, double resistance) {
    Element e;
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.resistance = resistance;
    return e;
}

class Builder {
public:
    void shape(Shape s) { circuit_.shape = s; }
    Node node() { return circuit_.nodes++; }
    void wire(Node a, Node b) { add(element(ElementKind::Wire, a, b, kWireResistance)); }
    void part(Node a, Node b, const Part& p) {
        Element e = element(ElementKind::Part, a, b, p.resistance);
        e.part = p.kind;
        e.name = p.name;
        add(e);
    }
    void add(const Element& e) { circuit_.elements.push_back(e); }
    // Moves the circuit out, so this comes last: the builder has nothing defined to add to
    // afterwards.
    Circuit take() { return std::move(circuit_); }

private:
    Circuit circuit_;
};

}  // namespace

// Nodes 0 to 5 are the same for every shape: −, +, the two sides of the switch, split and join.
// Inner nodes follow from 6. `parts.at` throws std::out_of_range when the shape needs more parts
// than were given.
Circuit make_circuit(Shape shape, const Source& source, const std::vector<Part>& parts) {
    Builder b;
    b.shape(shape);
    const Node minus = b.node();
    const Node plus = b.node();
    Element cell = element(ElementKind::Source, minus, plus, source.internal_resistance);
    cell.emf = source.emf;
    cell.source = source.kind;
    b.add(cell);
    const Node before_switch = b.node();
    b.wire(plus, before_switch);
    const Node after_switch = b.node();
    Element key = element(ElementKind::Switch, before_switch, after_switch, kWireResistance);
    key.closed = false;
    b.add(key);
    const Node split = b.node();
    b.wire(after_switch, split);
    const Node join = b.node();
    switch (shape) {
        case Shape::Single:
            b.part(split, join, parts.at(0));
            break;
        case Shape::Series: {
            const Node between = b.node();
            b.part(split, between, parts.at(0));
            const Node next = b.node();
            b.wire(between, next);
            b.part(next, join, parts.at(1));
            break;
        }
        // The first branch gets nodes 6 and 7, the second 8 and 9.
        case Shape::Parallel:
            for (const Part& p : {parts.at(0), parts.at(1)}) {
                const Node in = b.node();
                const Node out = b.node();
                b.wire(split, in);
                b.part(in, out, p);
                b.wire(out, join);
            }
            break;
    }
    b.wire(join, minus);
    return b.take();
}

}  // namespace circuit
