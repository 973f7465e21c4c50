/*
 * Checks solve against currents and meter readings worked out from series and parallel
 * resistances. Each row of hand_worked_data names a shape and a way to fit a meter; fitted builds
 * that circuit, and hand_worked solves it and compares both parts and the meter with the row.
 * Kirchhoff's current law is then checked at every node, which needs no expected numbers. A last
 * test solves the circuits with the switch still open.
 */
#include <QTest>
#include <cmath>

#include "circuit/circuit.h"
#include "circuit/placement.h"
#include "circuit/solver.h"

using namespace circuit;

// The solver against circuits worked by hand with Ohm's law: each shape bare and with each meter
// in a wire or across a part, every wire and the closed switch counted as kWireResistance.
class TestSolver : public QObject {
    Q_OBJECT

private slots:
    void hand_worked_data();
    void hand_worked();
    void open_switch_leaves_every_node_solvable();
};

namespace {

// The two parts differ in resistance, so in the parallel rows a solver that mixed up A and B would
// give visibly wrong currents.
constexpr double E = 3.0;
constexpr double r = 0.5;
constexpr double RA = 10.0;
constexpr double RB = 20.0;
constexpr double w = kWireResistance;
constexpr double ra = kAmmeterResistance;
constexpr double Rv = kVoltmeterResistance;

// Resistance of two branches side by side; par(10, 20) is 200 / 30, about 6.67. Both values must
// not be zero together, or it divides by zero.
double par(double x, double y) { return x * y / (x + y); }

Circuit make(Shape shape) {
    return make_circuit(shape, {SourceKind::Battery, E, r},
                        {{PartKind::Bulb, "豆電球A", RA}, {PartKind::Resistor, "抵抗器B", RB}});
}

// How the row puts a meter in: `at` is the wire cut (its + lead toward the source's + side) or the
// node of the + lead, `to` the node of the − lead.
enum Fit { None, AmmeterInWire, VoltmeterInWire, AmmeterAcross, VoltmeterAcross };

// Returns the circuit ready to solve, with the meter's element number, or -1 when there is none.
Metered fitted(const Circuit& c, Fit fit, int at, int to) {
    switch (fit) {
        case None:
            break;
        case AmmeterInWire:
            return with_meter(c, Placement::into_wire(c, Meter::Ammeter, at, true));
        case VoltmeterInWire:
            return with_meter(c, Placement::into_wire(c, Meter::Voltmeter, at, true));
        case AmmeterAcross:
            return with_meter(c, Placement::across(Meter::Ammeter, at, to));
        case VoltmeterAcross:
            return with_meter(c, Placement::across(Meter::Voltmeter, at, to));
    }
    Metered m{c, -1};
    // The bare circuit does not go through with_meter, and the expected currents are for a closed
    // switch, so it is closed here.
    for (Element& e : m.circuit.elements) e.closed = true;
    return m;
}

}  // namespace

void TestSolver::hand_worked_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("wire_or_plus");
    QTest::addColumn<int>("minus");
    QTest::addColumn<double>("current_a");
    QTest::addColumn<double>("current_b");  // NaN where there is no B
    QTest::addColumn<double>("reading");    // NaN where there is no meter

    const double nan = std::nan("");
    const int single = int(Shape::Single), series = int(Shape::Series),
              parallel = int(Shape::Parallel);
    {
        // The four w are the wires and the closed switch. Leaving them out, 3 / 10.5 gives about
        // 0.286 A.
        const double i = E / (r + RA + 4 * w);
        QTest::newRow("one part") << single << int(None) << 0 << 0 << i << nan << nan;
        // The ammeter takes the place of the wire it is put into, so one w goes and ra comes in:
        // three w are left of four.
        const double im = E / (r + RA + 3 * w + ra);
        QTest::newRow("one part, ammeter before it")
            << single << int(AmmeterInWire) << 3 << 0 << im << nan << im;
        const double rp = par(RA, Rv);
        // The voltmeter lowers the part's resistance to rp, and the source's EMF is shared between
        // rp and everything in line with it. No wire is replaced here, so all four w stay.
        const double v = E * rp / (r + 4 * w + rp);
        QTest::newRow("one part, voltmeter across it")
            << single << int(VoltmeterAcross) << 4 << 5 << v / RA << nan << v;
        // The same current runs through the voltmeter as through A, so its reading is that current
        // times Rv.
        const double is = E / (r + RA + 3 * w + Rv);
        QTest::newRow("one part, voltmeter in its wire")
            << single << int(VoltmeterInWire) << 3 << 0 << is << nan << is * Rv;
    }
    {
        const double i = E / (r + RA + RB + 5 * w);
        QTest::newRow("series") << series << int(None) << 0 << 0 << i << i << nan;
        const double im = E / (r + RA + RB + 4 * w + ra);
        QTest::newRow("series, ammeter between the parts")
            << series << int(AmmeterInWire) << 5 << 0 << im << im << im;
        const double rp = par(RB, Rv);
        // The whole current goes through A, but at B it splits between the part and the voltmeter.
        // Both see it * rp volts, so B's share is that over RB.
        const double it = E / (r + RA + rp + 5 * w);
        QTest::newRow("series, voltmeter across B")
            << series << int(VoltmeterAcross) << 7 << 5 << it << it * rp / RB << it * rp;
        const double rs = par(RA, ra);
        // The ammeter is a side path round A. The voltage over the pair is ia * rs; dividing by RA
        // gives what is left for A, dividing by ra gives the meter's current.
        const double ia = E / (r + rs + RB + 5 * w);
        QTest::newRow("series, ammeter across A")
            << series << int(AmmeterAcross) << 4 << 6 << ia * rs / RA << ia << ia * rs / ra;
    }
    {
        // Each branch has two wires of its own, and the four other w carry the current of both.
        // Without wires, 3 V over 0.5 and 6.67 ohms leaves about 2.79 V for the branches: 0.279 A
        // in A and 0.14 A in B.
        const double rp = par(RA + 2 * w, RB + 2 * w);
        const double v = E * rp / (r + 4 * w + rp);
        QTest::newRow("parallel") << parallel << int(None) << 0 << 0 << v / (RA + 2 * w)
                                  << v / (RB + 2 * w) << nan;
        // Only A's branch gains the ammeter in place of a wire. B's current still changes
        // slightly, through the voltage vm that both branches share.
        const double branch_a = RA + w + ra;
        const double rpm = par(branch_a, RB + 2 * w);
        const double vm = E * rpm / (r + 4 * w + rpm);
        QTest::newRow("parallel, ammeter in A's branch")
            << parallel << int(AmmeterInWire) << 4 << 0 << vm / branch_a << vm / (RB + 2 * w)
            << vm / branch_a;
        const double rmain = par(RA + 2 * w, RB + 2 * w);
        const double imain = E / (r + 3 * w + ra + rmain);
        QTest::newRow("parallel, ammeter in the main line")
            << parallel << int(AmmeterInWire) << 3 << 0 << imain * rmain / (RA + 2 * w)
            << imain * rmain / (RB + 2 * w) << imain;
        // The voltmeter sits across A alone, inside the branch's two wires. So vv, the voltage
        // over the whole branch, has to be divided once more to get va over the part.
        const double bv = par(RA, Rv) + 2 * w;
        const double rpv = par(bv, RB + 2 * w);
        const double vv = E * rpv / (r + 4 * w + rpv);
        const double va = vv / bv * par(RA, Rv);
        QTest::newRow("parallel, voltmeter across A")
            << parallel << int(VoltmeterAcross) << 6 << 7 << va / RA << vv / (RB + 2 * w) << va;
    }
}

void TestSolver::hand_worked() {
    QFETCH(int, shape);
    QFETCH(int, meter);
    QFETCH(int, wire_or_plus);
    QFETCH(int, minus);
    QFETCH(double, current_a);
    QFETCH(double, current_b);
    QFETCH(double, reading);

    const Metered m = fitted(make(Shape(shape)), Fit(meter), wire_or_plus, minus);
    const Solution s = solve(m.circuit);
    // The margin is relative, since the expected values differ widely in size: a fixed one wide
    // enough for the large currents could pass anything for the tiny current through a voltmeter.
    const auto close = [](double got, double want) {
        return std::abs(got - want) <= 1e-6 * std::abs(want);
    };
    // Taken from the circuit with the meter in it, the one that was solved, so the numbers match
    // the solution's. A comes first, then B where there is one.
    const std::vector<int> parts = m.circuit.indices_of(ElementKind::Part);
    const double got_a = s.current.at(std::size_t(parts.at(0)));
    QVERIFY2(close(got_a, current_a),
             qPrintable(QString("A: %1, not %2").arg(got_a).arg(current_a)));
    // NaN marks a value the row does not have. It is unequal to everything, itself included, so
    // isnan is the only way to ask.
    if (!std::isnan(current_b)) {
        const double got_b = s.current.at(std::size_t(parts.at(1)));
        QVERIFY2(close(got_b, current_b),
                 qPrintable(QString("B: %1, not %2").arg(got_b).arg(current_b)));
    }
    if (!std::isnan(reading)) {
        const Element& me = m.circuit.elements.at(std::size_t(m.meter));
        // An ammeter shows the current through it, a voltmeter the voltage between its leads; both
        // are found under the meter's own element number.
        const double got = me.kind == ElementKind::Ammeter ? s.current.at(std::size_t(m.meter))
                                                           : s.voltage(m.circuit, m.meter);
        QVERIFY2(close(got, reading),
                 qPrintable(QString("meter: %1, not %2").arg(got).arg(reading)));
    }
    // Kirchhoff's current law: what flows into each node flows out again, up to the leak that
    // ties it to the ground.
    std::vector<double> net(std::size_t(m.circuit.nodes), 0.0);
    for (std::size_t i = 0; i < m.circuit.elements.size(); ++i) {
        // Current counts as positive from a to b, so it is taken from node a and added to node b.
        // The source follows the same rule, which lets the sums come to zero.
        net.at(std::size_t(m.circuit.elements[i].a)) -= s.current[i];
        net.at(std::size_t(m.circuit.elements[i].b)) += s.current[i];
    }
    for (double n : net) QVERIFY2(std::abs(n) < 1e-9, qPrintable(QString::number(n)));
}

void TestSolver::open_switch_leaves_every_node_solvable() {
    for (Shape shape : {Shape::Single, Shape::Series, Shape::Parallel}) {
        // Solved as make_circuit leaves it, with the switch open. Part of the circuit is then cut
        // off from the source, and its potentials must still come out finite.
        const Solution s = solve(make(shape));
        for (double p : s.potential) QVERIFY(std::isfinite(p));
        for (double i : s.current) QVERIFY2(std::abs(i) < 1e-9, qPrintable(QString::number(i)));
        // The + side still stands at the EMF: no current, so no drop inside the source.
        QVERIFY(std::abs(s.potential.at(1) - E) < 1e-6);
    }
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestSolver)
#include "tst_solver.moc"
