/*
 * Puts an ammeter or voltmeter into small battery-and-bulb circuits and checks the verdict on each
 * placement. A table row gives the circuit, the question asked, the meter and where it sits. The
 * test turns these into a Placement and a Question, hands both to place, and compares the outcome,
 * the part named and the bulbs lit. It then checks that the reading has the sign or size that goes
 * with that outcome. Two further tests check the sentences explain gives for a Result.
 */
#include <QTest>
#include <cmath>

#include "circuit/circuit.h"
#include "circuit/placement.h"

using namespace circuit;

// Makes Outcome storable in a QVariant, which addColumn and QFETCH need to carry it from the table
// to the test. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(circuit::Outcome)

// Where a pupil puts a meter, and what the solver makes of it once the switch closes. Both parts
// of the two-part circuits are equal bulbs, so a meter on the other one reads the same number as
// the one asked: only where it sits can tell them apart.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs these two by name: it runs outcome_data first, then outcome once for each row,
    // so the _data suffix must follow any renaming.
    void outcome_data();
    void outcome();
    void every_outcome_has_a_line();
    void other_part_line_names_the_part();
};

namespace {

// The source's EMF in volts. The limits on readings further down are written as fractions of it,
// so they move with it.
constexpr double E = 1.5;

// Both bulbs are handed over for every shape, but a Single circuit has only the first, which is
// why its rows ask only about A.
Circuit make(Shape shape) {
    return make_circuit(shape, {SourceKind::Battery, E, 0.1},
                        {{PartKind::Bulb, "豆電球A", 10}, {PartKind::Bulb, "豆電球B", 10}});
}

// Node and element numbers of the shapes, as make_circuit lays them out.
namespace single {
// Wires are element numbers, for into_wire; the Node constants are for across. The two counts are
// separate, so the same number can mean both: in the series shape 7 is the wire back and also the
// node where B begins.
constexpr int to_part = 3, back = 5;  // wires
constexpr Node minus = 0, plus = 1, before_switch = 2, after_switch = 3, part_in = 4, part_out = 5;
}  // namespace single
namespace series {
constexpr int between = 5, back = 7;  // wires
// Nodes are not numbered in the order the current meets them: it enters A at 4, leaves at 6,
// enters B at 7 and leaves at 5. A + lead on the lower number is therefore not always the right
// way round.
constexpr Node minus = 0, plus = 1, a_in = 4, a_out = 6, b_in = 7, b_out = 5;
}  // namespace series
namespace parallel {
constexpr int main = 3, to_a = 4, to_b = 7;  // wires
constexpr Node plus = 1, minus = 0, a_in = 6, a_out = 7, b_in = 8, b_out = 9;
}  // namespace parallel

}  // namespace

void TestPlacement::outcome_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("ammeter");
    // Decides how the rest of the row is read. With a wire number, plus and minus are ignored and
    // stand at 0; with -1, plus_toward_plus is ignored.
    QTest::addColumn<int>("wire");  // -1: across `plus`, `minus`
    QTest::addColumn<bool>("plus_toward_plus");
    QTest::addColumn<int>("plus");
    QTest::addColumn<int>("minus");
    QTest::addColumn<Outcome>("outcome");
    // Holds just the last letter of the matter for neither case: it is the full name, looked up
    // with find_part, and empty stands for a reads_part of -1.
    QTest::addColumn<QString>("reads");  // the part it names, or empty
    QTest::addColumn<QString>("lit");    // the bulbs that light, in order

    const QString A = "豆電球A", B = "豆電球B";
    const int one = int(Shape::Single), ser = int(Shape::Series), par = int(Shape::Parallel);
    using O = Outcome;
    // clang-format off
    QTest::newRow("one: ammeter before the bulb") << one << A << true << true << single::to_part << true << 0 << 0 << O::Right << A << "A";
    QTest::newRow("one: ammeter on the way back") << one << A << true << true << single::back << true << 0 << 0 << O::Right << A << "A";
    QTest::newRow("one: ammeter reversed") << one << A << true << true << single::to_part << false << 0 << 0 << O::Reversed << A << "A";
    QTest::newRow("one: ammeter across the bulb") << one << A << true << true << -1 << true << single::part_in << single::part_out << O::AmmeterAcross << "" << "";
    QTest::newRow("one: ammeter across the battery") << one << A << true << true << -1 << true << single::plus << single::minus << O::AmmeterAcross << "" << "";
    // Both leads sit on the ends of one wire, which drops next to no voltage, so hardly any
    // current turns off through the meter and the bulb stays lit.
    QTest::newRow("one: ammeter across a wire") << one << A << true << true << -1 << true << single::after_switch << single::part_in << O::NoReading << "" << "A";
    QTest::newRow("one: voltmeter across the bulb") << one << A << false << false << -1 << true << single::part_in << single::part_out << O::Right << A << "A";
    // Only wires and the closed switch lie between the battery and the single bulb, so this counts
    // as measuring the bulb. The same nodes in the series circuit give BothParts.
    QTest::newRow("one: voltmeter across the battery") << one << A << false << false << -1 << true << single::plus << single::minus << O::Right << A << "A";
    QTest::newRow("one: voltmeter reversed") << one << A << false << false << -1 << true << single::part_out << single::part_in << O::Reversed << A << "A";
    QTest::newRow("one: voltmeter in the wire") << one << A << false << false << single::to_part << true << 0 << 0 << O::VoltmeterInSeries << "" << "";
    QTest::newRow("one: voltmeter across the switch") << one << A << false << false << -1 << true << single::before_switch << single::after_switch << O::NoReading << "" << "A";
    // The meter sits correctly for a voltage, but a current was asked: the wrong kind of meter
    // decides the outcome, and no part is named.
    QTest::newRow("one: voltmeter for a current") << one << A << true << false << -1 << true << single::part_in << single::part_out << O::WrongMeter << "" << "A";
    QTest::newRow("one: ammeter for a voltage") << one << A << false << true << single::to_part << true << 0 << 0 << O::WrongMeter << "" << "A";

    QTest::newRow("series: ammeter between, asked A") << ser << A << true << true << series::between << true << 0 << 0 << O::Right << A << "AB";
    QTest::newRow("series: ammeter on the way back, asked A") << ser << A << true << true << series::back << true << 0 << 0 << O::Right << A << "AB";
    QTest::newRow("series: ammeter between, reversed") << ser << B << true << true << series::between << false << 0 << 0 << O::Reversed << B << "AB";
    // The ammeter carries the current past A, which goes dark, while B still lights because the
    // circuit stays complete.
    QTest::newRow("series: ammeter across A") << ser << A << true << true << -1 << true << series::a_in << series::a_out << O::AmmeterAcross << "" << "B";
    QTest::newRow("series: voltmeter between the bulbs") << ser << A << false << false << series::between << true << 0 << 0 << O::VoltmeterInSeries << "" << "";
    QTest::newRow("series: voltmeter across B, asked A") << ser << A << false << false << -1 << true << series::b_in << series::b_out << O::OtherPart << B << "AB";
    QTest::newRow("series: voltmeter across both") << ser << A << false << false << -1 << true << series::plus << series::minus << O::BothParts << "" << "AB";
    QTest::newRow("series: voltmeter across A") << ser << A << false << false << -1 << true << series::a_in << series::a_out << O::Right << A << "AB";

    QTest::newRow("parallel: ammeter in A's branch") << par << A << true << true << parallel::to_a << true << 0 << 0 << O::Right << A << "AB";
    QTest::newRow("parallel: ammeter in A's branch, reversed") << par << A << true << true << parallel::to_a << false << 0 << 0 << O::Reversed << A << "AB";
    QTest::newRow("parallel: ammeter in B's branch, asked A") << par << A << true << true << parallel::to_b << true << 0 << 0 << O::OtherPart << B << "AB";
    QTest::newRow("parallel: ammeter in the main line") << par << A << true << true << parallel::main << true << 0 << 0 << O::BothParts << "" << "AB";
    // Each branch joins the same two points, so an ammeter across B bypasses A as well and neither
    // bulb lights. In series only the bridged bulb goes out.
    QTest::newRow("parallel: ammeter across B") << par << B << true << true << -1 << true << parallel::b_in << parallel::b_out << O::AmmeterAcross << "" << "";
    // Only B's branch is blocked by the voltmeter's high resistance; A has its own path and stays
    // lit.
    QTest::newRow("parallel: voltmeter in B's branch") << par << B << false << false << parallel::to_b << true << 0 << 0 << O::VoltmeterInSeries << "" << "A";
    QTest::newRow("parallel: voltmeter across B") << par << B << false << false << -1 << true << parallel::b_in << parallel::b_out << O::Right << B << "AB";
    QTest::newRow("parallel: voltmeter across the battery") << par << B << false << false << -1 << true << parallel::plus << parallel::minus << O::Right << B << "AB";
    // clang-format on
}

void TestPlacement::outcome() {
    QFETCH(int, shape);
    QFETCH(QString, asked);
    QFETCH(bool, current);
    QFETCH(bool, ammeter);
    QFETCH(int, wire);
    QFETCH(bool, plus_toward_plus);
    QFETCH(int, plus);
    QFETCH(int, minus);
    QFETCH(Outcome, outcome);
    QFETCH(QString, reads);
    QFETCH(QString, lit);

    const Circuit c = make(Shape(shape));
    const Meter meter = ammeter ? Meter::Ammeter : Meter::Voltmeter;
    // Tests for a wire number rather than for nodes, since node 0 is a real place for a lead and
    // could not stand for "not used".
    const Placement p = wire >= 0 ? Placement::into_wire(c, meter, wire, plus_toward_plus)
                                  : Placement::across(meter, plus, minus);
    const Question q{current ? Quantity::Current : Quantity::Voltage, c.find_part(asked)};
    // Stops a name missing from the circuit here, before a part number of -1 can reach place.
    QVERIFY(q.part >= 0);
    const Result r = place(c, q, p);

    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.reads_part, reads.isEmpty() ? -1 : c.find_part(reads));
    QString got_lit;
    for (int part : c.indices_of(ElementKind::Part)) {
        // The flags in lit are looked up by element number, not by the bulb's place among the
        // parts. The last letter of each name is collected, so two lit bulbs give "AB" in element
        // order.
        if (r.lit.at(std::size_t(part))) got_lit += c.elements.at(std::size_t(part)).name.right(1);
    }
    QCOMPARE(got_lit, lit);

    // What the needle is given for each: the pupil's meter must show these, not just a name.
    switch (outcome) {
        case Outcome::Right:
            QVERIFY(r.reading > 0);
            break;
        case Outcome::Reversed:
            QVERIFY(r.reading < 0);
            break;
        case Outcome::AmmeterAcross:
            // More than the same bulbs draw with the ammeter where it belongs.
            QVERIFY(std::abs(r.meter_current) > 1.5 * E / 20);
            break;
        case Outcome::VoltmeterInSeries:
            // Almost no current flows, so almost nothing is dropped in the bulbs and the meter
            // shows nearly the whole EMF: more than 1.485 V of 1.5 V.
            QVERIFY2(r.reading > 0.99 * E, qPrintable(QString::number(r.reading)));
            QVERIFY(std::abs(r.meter_current) < 1e-5);
            break;
        case Outcome::NoReading:
            // Near zero rather than zero, as a wire or closed switch still drops a little. The
            // limit is 0.015, in the unit of whichever meter is used.
            QVERIFY(std::abs(r.reading) < 0.01 * E);
            break;
        // WrongMeter, OtherPart and BothParts are told by the outcome and the part named, so no
        // reading is checked for them.
        default:
            break;
    }
}

// Every outcome reads as its own wherever it is shown: the window's line with nothing left to
// fill in, and no two names, lines or sheet reasons alike.
void TestPlacement::every_outcome_has_a_line() {
    const Circuit c = make(Shape::Series);
    QSet<QString> names, lines, reasons;
    for (const circuit::OutcomeTexts& texts : circuit::kOutcomeTexts) {
        Result r;
        r.outcome = texts.outcome;
        // Set for every outcome, also those that name no part, so that a line with a place for a
        // name has one to fill it.
        r.reads_part = c.find_part("豆電球B");
        const QString line = explain(c, r);
        // A percent sign left in the line would be a QString::arg place that was never filled.
        QVERIFY2(!line.isEmpty() && !line.contains('%'), qPrintable(line));
        lines.insert(line);
        names.insert(QString::fromUtf8(texts.name));
        reasons.insert(QString::fromUtf8(texts.reason));
    }
    // A set drops repeats, so two equal texts, or a table with too few entries, leave its size
    // below kOutcomes.
    QCOMPARE(lines.size(), circuit::kOutcomes);
    QCOMPARE(names.size(), circuit::kOutcomes);
    QCOMPARE(reasons.size(), circuit::kOutcomes);
}

// Asks for A's current with the ammeter in B's branch; the sentence must name B, where the meter
// sits, rather than the part asked about.
void TestPlacement::other_part_line_names_the_part() {
    const Circuit c = make(Shape::Parallel);
    const Result r = place(c, {Quantity::Current, c.find_part("豆電球A")},
                           Placement::into_wire(c, Meter::Ammeter, parallel::to_b, true));
    QVERIFY(explain(c, r).contains("豆電球B"));
}

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
