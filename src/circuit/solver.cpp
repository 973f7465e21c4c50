#include "circuit/solver.h"

#include <cmath>
#include <utility>

namespace circuit {

namespace {

// Ties every node to the ground. A node that an open switch or a missing wire leaves floating
// would make the matrix singular; this keeps it solvable and pulls such a node to the ground's
// potential, while the leak it adds to a connected node (a picoampere a volt) is far below
// anything measured.
constexpr double kLeakToGround = 1e-12;

bool conducts(const Element& e) { return e.kind != ElementKind::Switch || e.closed; }

// Solves `m x = rhs` in place; `m` is square and, thanks to the leak, never singular.
std::vector<double> eliminate(std::vector<std::vector<double>> m, std::vector<double> rhs) {
    const std::size_t n = rhs.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row) {
            if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
        }
        std::swap(m[col], m[pivot]);
        std::swap(rhs[col], rhs[pivot]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const double factor = m[row][col] / m[col][col];
            for (std::size_t k = col; k < n; ++k) m[row][k] -= factor * m[col][k];
            rhs[row] -= factor * rhs[col];
        }
    }
    std::vector<double> x(n);
    for (std::size_t row = n; row-- > 0;) {
        double sum = rhs[row];
        for (std::size_t k = row + 1; k < n; ++k) sum -= m[row][k] * x[k];
        x[row] = sum / m[row][row];
    }
    return x;
}

}  // namespace

double Solution::voltage(const Circuit& circuit, int element) const {
    const Element& e = circuit.elements.at(static_cast<std::size_t>(element));
    return potential.at(static_cast<std::size_t>(e.a)) -
           potential.at(static_cast<std::size_t>(e.b));
}

Solution solve(const Circuit& circuit) {
    // Unknowns are the potentials of nodes 1 … n−1; node 0 is the ground.
    const std::size_t unknowns =
        circuit.nodes > 1 ? static_cast<std::size_t>(circuit.nodes - 1) : 0;
    std::vector<std::vector<double>> g(unknowns, std::vector<double>(unknowns, 0.0));
    std::vector<double> injected(unknowns, 0.0);
    for (std::size_t i = 0; i < unknowns; ++i) g[i][i] = kLeakToGround;

    for (const Element& e : circuit.elements) {
        if (!conducts(e)) continue;
        const double c = 1.0 / e.resistance;
        const int a = e.a - 1;
        const int b = e.b - 1;
        if (a >= 0) g[static_cast<std::size_t>(a)][static_cast<std::size_t>(a)] += c;
        if (b >= 0) g[static_cast<std::size_t>(b)][static_cast<std::size_t>(b)] += c;
        if (a >= 0 && b >= 0) {
            g[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] -= c;
            g[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] -= c;
        }
        // The EMF drives a current EMF / r out of the + side into the node there.
        if (b >= 0) injected[static_cast<std::size_t>(b)] += e.emf * c;
        if (a >= 0) injected[static_cast<std::size_t>(a)] -= e.emf * c;
    }

    Solution s;
    s.potential.assign(static_cast<std::size_t>(circuit.nodes > 0 ? circuit.nodes : 0), 0.0);
    const std::vector<double> x = eliminate(std::move(g), std::move(injected));
    for (std::size_t i = 0; i < unknowns; ++i) s.potential[i + 1] = x[i];

    for (const Element& e : circuit.elements) {
        if (!conducts(e)) {
            s.current.push_back(0.0);
            continue;
        }
        const double drop = s.potential.at(static_cast<std::size_t>(e.a)) -
                            s.potential.at(static_cast<std::size_t>(e.b));
        s.current.push_back((drop + e.emf) / e.resistance);
    }
    return s;
}

}  // namespace circuit
