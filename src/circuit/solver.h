#pragma once

#include <vector>

#include "circuit/circuit.h"

namespace circuit {

// Every node's potential (node 0, the source's − side, is the ground at 0 V) and every element's
// current from its `a` to its `b` (a source's: out of its + side; an open switch's: 0).
struct Solution {
    std::vector<double> potential;
    std::vector<double> current;

    double voltage(const Circuit& circuit, int element) const;
};

// Nodal analysis: each element is a conductance, a source its Norton equivalent (the conductance
// of its internal resistance beside a current of EMF / r), and the node equations are solved by
// Gaussian elimination with partial pivoting.
Solution solve(const Circuit& circuit);

}  // namespace circuit
