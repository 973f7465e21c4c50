#pragma once

#include <QTest>
#include <initializer_list>
#include <utility>

// An operation that a model takes in a phase, and the phase it leads to.
template <typename Phase, typename Op>
struct Taken {
    Phase phase;
    Op op;
    Phase after;
};

// The rows of a table test of every operation of a model in every phase (columns phase, op,
// taken, after): an operation is taken where `taken` says, and where it is refused the phase
// stays; the operations `everywhere` are taken in every phase. `name` names phases and
// operations for the rows.
template <typename Phase, typename Op, typename Name>
void add_phase_rows(std::initializer_list<Phase> phases, std::initializer_list<Op> ops,
                    std::initializer_list<Taken<Phase, Op>> taken,
                    std::initializer_list<std::pair<Op, Phase>> everywhere, Name name) {
    for (const Phase phase : phases) {
        for (const Op op : ops) {
            bool is_taken = false;
            Phase after = phase;
            for (const Taken<Phase, Op>& t : taken) {
                if (t.phase == phase && t.op == op) {
                    is_taken = true;
                    after = t.after;
                }
            }
            QTest::addRow("%s, %s", name(phase), name(op)) << phase << op << is_taken << after;
        }
        for (const auto& [op, after] : everywhere) {
            QTest::addRow("%s, %s", name(phase), name(op)) << phase << op << true << after;
        }
    }
}
