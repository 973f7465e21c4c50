#include <QTest>
#include <cmath>

#include "circuit/circuit.h"
#include "circuit/placement.h"

using namespace circuit;

Q_DECLARE_METATYPE(circuit::Outcome)

// Where a pupil puts a meter, and what the solver makes of it once the switch closes. Both parts
// of the two-part circuits are equal bulbs, so a meter on the other one reads the same number as
// the one asked: only where it sits can tell them apart.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void every_outcome_has_a_line();
    void other_part_line_names_the_part();
};

namespace {

constexpr double E = 1.5;

Circuit make(Shape shape) {
    return makeCircuit(shape, {SourceKind::Battery, E, 0.1},
                       {{PartKind::Bulb, "豆電球A", 10}, {PartKind::Bulb, "豆電球B", 10}});
}

// Node and element numbers of the shapes, as makeCircuit lays them out.
namespace single {
constexpr int toPart = 3, back = 5;  // wires
constexpr Node minus = 0, plus = 1, beforeSwitch = 2, afterSwitch = 3, partIn = 4, partOut = 5;
}  // namespace single
namespace series {
constexpr int between = 5, back = 7;  // wires
constexpr Node minus = 0, plus = 1, aIn = 4, aOut = 6, bIn = 7, bOut = 5;
}  // namespace series
namespace parallel {
constexpr int main = 3, toA = 4, toB = 7;  // wires
constexpr Node plus = 1, minus = 0, aIn = 6, aOut = 7, bIn = 8, bOut = 9;
}  // namespace parallel

}  // namespace

void TestPlacement::outcome_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("ammeter");
    QTest::addColumn<int>("wire");  // -1: across `plus`, `minus`
    QTest::addColumn<bool>("plusTowardPlus");
    QTest::addColumn<int>("plus");
    QTest::addColumn<int>("minus");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("reads");  // the part it names, or empty
    QTest::addColumn<QString>("lit");    // the bulbs that light, in order

    const QString A = "豆電球A", B = "豆電球B";
    const int one = int(Shape::Single), ser = int(Shape::Series), par = int(Shape::Parallel);
    using O = Outcome;
    // clang-format off
    QTest::newRow("one: ammeter before the bulb") << one << A << true << true << single::toPart << true << 0 << 0 << O::Right << A << "A";
    QTest::newRow("one: ammeter on the way back") << one << A << true << true << single::back << true << 0 << 0 << O::Right << A << "A";
    QTest::newRow("one: ammeter reversed") << one << A << true << true << single::toPart << false << 0 << 0 << O::Reversed << A << "A";
    QTest::newRow("one: ammeter across the bulb") << one << A << true << true << -1 << true << single::partIn << single::partOut << O::AmmeterAcross << "" << "";
    QTest::newRow("one: ammeter across the battery") << one << A << true << true << -1 << true << single::plus << single::minus << O::AmmeterAcross << "" << "";
    QTest::newRow("one: ammeter across a wire") << one << A << true << true << -1 << true << single::afterSwitch << single::partIn << O::NoReading << "" << "A";
    QTest::newRow("one: voltmeter across the bulb") << one << A << false << false << -1 << true << single::partIn << single::partOut << O::Right << A << "A";
    QTest::newRow("one: voltmeter across the battery") << one << A << false << false << -1 << true << single::plus << single::minus << O::Right << A << "A";
    QTest::newRow("one: voltmeter reversed") << one << A << false << false << -1 << true << single::partOut << single::partIn << O::Reversed << A << "A";
    QTest::newRow("one: voltmeter in the wire") << one << A << false << false << single::toPart << true << 0 << 0 << O::VoltmeterInSeries << "" << "";
    QTest::newRow("one: voltmeter across the switch") << one << A << false << false << -1 << true << single::beforeSwitch << single::afterSwitch << O::NoReading << "" << "A";
    QTest::newRow("one: voltmeter for a current") << one << A << true << false << -1 << true << single::partIn << single::partOut << O::WrongMeter << "" << "A";
    QTest::newRow("one: ammeter for a voltage") << one << A << false << true << single::toPart << true << 0 << 0 << O::WrongMeter << "" << "A";

    QTest::newRow("series: ammeter between, asked A") << ser << A << true << true << series::between << true << 0 << 0 << O::Right << A << "AB";
    QTest::newRow("series: ammeter on the way back, asked A") << ser << A << true << true << series::back << true << 0 << 0 << O::Right << A << "AB";
    QTest::newRow("series: ammeter between, reversed") << ser << B << true << true << series::between << false << 0 << 0 << O::Reversed << B << "AB";
    QTest::newRow("series: ammeter across A") << ser << A << true << true << -1 << true << series::aIn << series::aOut << O::AmmeterAcross << "" << "B";
    QTest::newRow("series: voltmeter between the bulbs") << ser << A << false << false << series::between << true << 0 << 0 << O::VoltmeterInSeries << "" << "";
    QTest::newRow("series: voltmeter across B, asked A") << ser << A << false << false << -1 << true << series::bIn << series::bOut << O::OtherPart << B << "AB";
    QTest::newRow("series: voltmeter across both") << ser << A << false << false << -1 << true << series::plus << series::minus << O::BothParts << "" << "AB";
    QTest::newRow("series: voltmeter across A") << ser << A << false << false << -1 << true << series::aIn << series::aOut << O::Right << A << "AB";

    QTest::newRow("parallel: ammeter in A's branch") << par << A << true << true << parallel::toA << true << 0 << 0 << O::Right << A << "AB";
    QTest::newRow("parallel: ammeter in A's branch, reversed") << par << A << true << true << parallel::toA << false << 0 << 0 << O::Reversed << A << "AB";
    QTest::newRow("parallel: ammeter in B's branch, asked A") << par << A << true << true << parallel::toB << true << 0 << 0 << O::OtherPart << B << "AB";
    QTest::newRow("parallel: ammeter in the main line") << par << A << true << true << parallel::main << true << 0 << 0 << O::BothParts << "" << "AB";
    QTest::newRow("parallel: ammeter across B") << par << B << true << true << -1 << true << parallel::bIn << parallel::bOut << O::AmmeterAcross << "" << "";
    QTest::newRow("parallel: voltmeter in B's branch") << par << B << false << false << parallel::toB << true << 0 << 0 << O::VoltmeterInSeries << "" << "A";
    QTest::newRow("parallel: voltmeter across B") << par << B << false << false << -1 << true << parallel::bIn << parallel::bOut << O::Right << B << "AB";
    QTest::newRow("parallel: voltmeter across the battery") << par << B << false << false << -1 << true << parallel::plus << parallel::minus << O::Right << B << "AB";
    // clang-format on
}

void TestPlacement::outcome() {
    QFETCH(int, shape);
    QFETCH(QString, asked);
    QFETCH(bool, current);
    QFETCH(bool, ammeter);
    QFETCH(int, wire);
    QFETCH(bool, plusTowardPlus);
    QFETCH(int, plus);
    QFETCH(int, minus);
    QFETCH(Outcome, outcome);
    QFETCH(QString, reads);
    QFETCH(QString, lit);

    const Circuit c = make(Shape(shape));
    const Meter meter = ammeter ? Meter::Ammeter : Meter::Voltmeter;
    const Placement p = wire >= 0 ? Placement::intoWire(c, meter, wire, plusTowardPlus)
                                  : Placement::across(meter, plus, minus);
    const Question q{current ? Quantity::Current : Quantity::Voltage, c.findPart(asked)};
    QVERIFY(q.part >= 0);
    const Result r = place(c, q, p);

    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.readsPart, reads.isEmpty() ? -1 : c.findPart(reads));
    QString gotLit;
    for (int part : c.indicesOf(ElementKind::Part)) {
        if (r.lit.at(std::size_t(part))) gotLit += c.elements.at(std::size_t(part)).name.right(1);
    }
    QCOMPARE(gotLit, lit);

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
            QVERIFY(std::abs(r.meterCurrent) > 1.5 * E / 20);
            break;
        case Outcome::VoltmeterInSeries:
            QVERIFY2(r.reading > 0.99 * E, qPrintable(QString::number(r.reading)));
            QVERIFY(std::abs(r.meterCurrent) < 1e-5);
            break;
        case Outcome::NoReading:
            QVERIFY(std::abs(r.reading) < 0.01 * E);
            break;
        default:
            break;
    }
}

void TestPlacement::every_outcome_has_a_line() {
    const Circuit c = make(Shape::Series);
    QSet<QString> lines;
    for (Outcome o :
         {Outcome::Right, Outcome::Reversed, Outcome::AmmeterAcross, Outcome::VoltmeterInSeries,
          Outcome::OtherPart, Outcome::BothParts, Outcome::NoReading, Outcome::WrongMeter}) {
        Result r;
        r.outcome = o;
        r.readsPart = c.findPart("豆電球B");
        const QString line = explain(c, r);
        QVERIFY2(!line.isEmpty() && !line.contains('%'), qPrintable(line));
        lines.insert(line);
    }
    QCOMPARE(lines.size(), 8);
}

void TestPlacement::other_part_line_names_the_part() {
    const Circuit c = make(Shape::Parallel);
    const Result r = place(c, {Quantity::Current, c.findPart("豆電球A")},
                           Placement::intoWire(c, Meter::Ammeter, parallel::toB, true));
    QVERIFY(explain(c, r).contains("豆電球B"));
}

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
