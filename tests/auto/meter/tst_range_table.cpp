/*
 * Checks the voltmeter's needle tips, readings and range rows against written-out values, and the
 * lookup of an instrument by its name. Two assertions are settled while compiling. At run time Qt
 * Test calls initTestCase first, which fills the reading table that position and range then read.
 * Those two and instrument_named run once for each row of their data functions; the lookup needs
 * no reading table.
 */
#include <QTest>

#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "meter/range_table.h"
#include "meter/reading_table.h"

// Qt Test stores column values as meta types, so this pointer type must be declared at global
// scope, before the column and the QFETCH that use it.
Q_DECLARE_METATYPE(const meter::Instrument*)

// The table's own check refuses an instrument whose kind its ranges contradict: marked as an
// ammeter, the voltmeter's questions would be counted, and connected, as the ammeter's.
constexpr meter::Instrument with_kind(meter::Instrument instrument, meter::InstrumentKind kind) {
    // The parameter is a copy, so the shared constant keeps its own kind.
    instrument.kind = kind;
    return instrument;
}
static_assert(!meter::sound(with_kind(meter::kVoltmeter, meter::InstrumentKind::Ammeter)));
static_assert(!meter::sound(with_kind(meter::kAmmeter, meter::InstrumentKind::Voltmeter)));

class TestRangeTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void position_data();
    void position();
    void range_data();
    void range();
    void instrument_named_data();
    void instrument_named();

private:
    // Filled once for the voltmeter and only read afterwards, so the order of the rows does not
    // matter.
    meter::ReadingTable readings_;
};

void TestRangeTable::initTestCase() { readings_.build(meter::kVoltmeter); }

void TestRangeTable::position_data() {
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("tip_x");
    QTest::addColumn<int>("tip_y");
    QTest::addColumn<double>("v300");
    QTest::addColumn<double>("v15");
    QTest::addColumn<double>("tenths3");

    // Position 31 is zero and the numbers fall as the reading rises, by 10 V, 0.5 V or one tenth
    // of a volt a step. Position 16 is 15 steps up: 150 V, 7.5 V and 15 tenths, which is 1.5 V.
    struct Row {
        int p, x, y;
        double v300, v15, t3;
    };
    // Every needle position: its tip in pixels and its reading on the three ranges.
    const Row rows[] = {
        {1, 313, 194, 300, 15, 30},    {2, 309, 189, 290, 14.5, 29}, {3, 305, 183, 280, 14, 28},
        {4, 300, 178, 270, 13.5, 27},  {5, 296, 173, 260, 13, 26},   {6, 291, 168, 250, 12.5, 25},
        {7, 285, 163, 240, 12, 24},    {8, 280, 159, 230, 11.5, 23}, {9, 274, 155, 220, 11, 22},
        {10, 268, 151, 210, 10.5, 21}, {11, 262, 147, 200, 10, 20},  {12, 256, 144, 190, 9.5, 19},
        {13, 250, 141, 180, 9, 18},    {14, 243, 139, 170, 8.5, 17}, {15, 236, 136, 160, 8, 16},
        {16, 230, 134, 150, 7.5, 15},  {17, 223, 133, 140, 7, 14},   {18, 216, 132, 130, 6.5, 13},
        {19, 209, 131, 120, 6, 12},    {20, 202, 130, 110, 5.5, 11}, {21, 195, 130, 100, 5, 10},
        {22, 188, 130, 90, 4.5, 9},    {23, 181, 131, 80, 4, 8},     {24, 174, 132, 70, 3.5, 7},
        {25, 167, 133, 60, 3, 6},      {26, 160, 134, 50, 2.5, 5},   {27, 154, 136, 40, 2, 4},
        {28, 147, 138, 30, 1.5, 3},    {29, 141, 141, 20, 1, 2},     {30, 134, 144, 10, 0.5, 1},
        {31, 128, 147, 0, 0, 0},
    };
    for (const Row& r : rows) {
        QTest::addRow("position %d", r.p) << r.p << r.x << r.y << r.v300 << r.v15 << r.t3;
    }
}

void TestRangeTable::position() {
    QFETCH(int, p);
    QFETCH(int, tip_x);
    QFETCH(int, tip_y);
    QFETCH(double, v300);
    QFETCH(double, v15);
    QFETCH(double, tenths3);

    QCOMPARE(meter::needle_tip(QPointF(meter::kPivotX, meter::kPivotY), meter::kNeedleLength, p),
             QPoint(tip_x, tip_y));
    // Exact equality: the answer check compares without tolerance.
    QCOMPARE(readings_.reading(1, p), v300);
    QCOMPARE(readings_.reading(2, p), v15);
    // The third range is kept in tenths of a volt, so its full scale is compared as 30, not 3.
    QCOMPARE(readings_.reading(3, p), tenths3);
}

void TestRangeTable::range_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("full_scale");  // in the table's unit
    // Slots run against the range numbers: range 1 has slot 2, range 3 has slot 0.
    QTest::addColumn<int>("slot");
    QTest::newRow("300 V") << 1 << "３００Ｖ"
                           << "３００Ｖに接続" << 300.0 << 2;
    QTest::newRow("15 V") << 2 << "１５Ｖ"
                          << "１５Ｖに接続" << 15.0 << 1;
    QTest::newRow("3 V, in tenths") << 3 << "３Ｖ"
                                    << "３Ｖに接続" << 30.0 << 0;
}

// Each range's row, and the reading table column computed from it: full scale at position 1,
// one step per position, nothing at zero.
void TestRangeTable::range() {
    QFETCH(int, range_no);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(double, full_scale);
    QFETCH(int, slot);
    QCOMPARE(meter::kVoltmeter.range_count(), 3);
    const meter::Range& r = meter::kVoltmeter.range(range_no);
    QCOMPARE(QString::fromUtf8(r.caption), caption);
    QCOMPARE(QString::fromUtf8(r.label), label);
    QCOMPARE(r.slot, slot);
    // Addresses are compared: going from slot to number to row must end at the same stored object,
    // so range() has to return a reference to it and not to a copy.
    QCOMPARE(&meter::kVoltmeter.range(meter::kVoltmeter.range_no_at_slot(slot)), &r);
    QCOMPARE(readings_.reading(range_no, 1), full_scale);
    // Position 30 is one step above zero, a thirtieth of full scale: 300 / 30 = 10, 15 / 30 = 0.5
    // and 30 / 30 = 1.
    QCOMPARE(readings_.reading(range_no, 30), full_scale / 30);
    QCOMPARE(readings_.reading(range_no, meter::kZero), 0.0);
}

// The names a teacher types after --instrument and a page's address carries: exactly as the
// instruments' rows give them, and nothing else.
void TestRangeTable::instrument_named_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<const meter::Instrument*>("instrument");
    QTest::newRow("voltmeter") << "voltmeter" << &meter::kVoltmeter;
    QTest::newRow("ammeter") << "ammeter" << &meter::kAmmeter;
    // The cast gives the null pointer the column's type; a bare nullptr would be streamed as a
    // type of its own. Null is the expected answer for an unknown name, and the match is
    // case-sensitive.
    QTest::newRow("capitals") << "Ammeter" << static_cast<const meter::Instrument*>(nullptr);
    QTest::newRow("the worksheet's mixed")
        << "mixed" << static_cast<const meter::Instrument*>(nullptr);
    QTest::newRow("a prefix") << "volt" << static_cast<const meter::Instrument*>(nullptr);
    QTest::newRow("empty") << "" << static_cast<const meter::Instrument*>(nullptr);
}

void TestRangeTable::instrument_named() {
    QFETCH(QString, name);
    QFETCH(const meter::Instrument*, instrument);
    // Pointers are compared, so a known name must yield the address of the shared constant itself.
    QCOMPARE(meter::instrument_named(name), instrument);
}

QTEST_GUILESS_MAIN(TestRangeTable)
#include "tst_range_table.moc"
