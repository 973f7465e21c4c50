/*
 * Runs the marking functions over tables of entries, hidden quantities and terminals, with no
 * window involved. The tables go from the bare comparison of a number with the worked reading,
 * through the mark for a written entry, to the diagnosis of a wrong entry and the words built from
 * that diagnosis. Quantities are whole quanta, whose size depends on the instrument: 1234 is 1.234
 * V on the voltmeter and 12.34 mA on the ammeter. The last test uses no table but sweeps the
 * terminals of the instruments, feeding the program's own formatted reading back through the
 * marking.
 */
#include <QTest>
#include <algorithm>
#include <cmath>
#include <set>

#include "controls/ruby.h"
#include "marking/marking.h"
#include "meter/range_table.h"
#include "range_numbers.h"

using lesson::Mark;
using marking::Diagnosis;
using marking::Mistake;
using meter::Instrument;
using reading::Quanta;

// Lets Mark and Mistake travel through the test data tables, which store their cells as QVariant.
Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(Mistake)

namespace {

// Turns a table's text into the entry the marking takes. The text matters and not just its value:
// "3" and "3.00" are marked differently on 3V. A text that read_entry refuses is a mistake in the
// table, so it aborts the run and the empty optional is not dereferenced.
reading::Entry entry_of(const QString& text) {
    const std::optional<reading::Entry> entry = reading::read_entry(text);
    if (!entry) qFatal("no number in %s", qPrintable(text));
    return *entry;
}

}  // namespace

// The practice's marking without a window: which entries read the hidden voltage, their marks,
// how a wrong one is named and what the pupil is told of it.
class TestMarking : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then its partner once for each row made
    // there, so the two names must change together.
    void reads_within_a_tenth_of_the_worked_reading_data();
    void reads_within_a_tenth_of_the_worked_reading();
    void mark_data();
    void mark();
    void diagnose_data();
    void diagnose();
    void explanation_data();
    void explanation();
    void every_kind_has_its_own_words();
    void fair_hint_data();
    void fair_hint();
    void the_worked_reading_earns_a_mark();
};

void TestMarking::reads_within_a_tenth_of_the_worked_reading_data() {
    QTest::addColumn<double>("entry");
    QTest::addColumn<Quanta>("quantity");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<const Instrument*>("instrument");

    struct Row {
        const char* name;
        double entry;
        Quanta quantity;
        int range_no;
        bool reads;
        // The voltmeter is the default, so only the ammeter rows name their instrument. A field
        // with a default has to stay behind those without one, or the shorter rows no longer line
        // up.
        const Instrument* instrument = kV;
    };
    // 1.234 V is read 1.23 on 3V, 8.35 V is read 8.35 on 15V, 170 V is read 170 on 300V.
    const Row rows[] = {
        {"3 V, the worked reading", 1.23, 1234, k3V, true},
        {"3 V, a tenth of a division above it", 1.24, 1234, k3V, true},
        {"3 V, a tenth of a division below it", 1.22, 1234, k3V, true},
        {"3 V, past a tenth above", 1.2405, 1234, k3V, false},
        {"3 V, past a tenth below", 1.2195, 1234, k3V, false},
        // Within a fifth of a division of the needle, but two tenths from its reading.
        {"3 V, the needle's hidden side", 1.25, 1234, k3V, false},
        // 0.07 is a little off 0.06 + 0.01 in binary.
        {"3 V, the edge, rounded", 0.07, 63, k3V, true},
        {"15 V, a tenth above", 8.40, 8350, k15V, true},
        {"15 V, a tenth below", 8.30, 8350, k15V, true},
        {"15 V, past a tenth above", 8.41, 8350, k15V, false},
        {"15 V, past a tenth below", 8.29, 8350, k15V, false},
        {"300 V, a tenth above", 171, 170000, k300V, true},
        {"300 V, a tenth below", 169, 170000, k300V, true},
        {"300 V, past a tenth above", 171.1, 170000, k300V, false},
        {"300 V, past a tenth below", 168.9, 170000, k300V, false},
        // 1.67 V is 3.34 divisions of 15 V, read 1.65.
        {"1.67 V read as 1.70 on 15 V", 1.7, 1670, k15V, true},
        {"1.67 V read as 1.70 on 3 V", 1.7, 1670, k3V, false},
        {"negative", -8.35, 8350, k15V, false},
        {"50 mA, a tenth above", 12.4, 1234, k50mA, true, kA},
        {"50 mA, past a tenth above", 12.41, 1234, k50mA, false, kA},
        {"500 mA, a tenth below", 169, 17000, k500mA, true, kA},
        {"500 mA, past a tenth below", 168.9, 17000, k500mA, false, kA},
        {"5 A, a tenth above", 1.71, 170000, k5A, true, kA},
        {"5 A, past a tenth above", 1.711, 170000, k5A, false, kA},
        {"500 mA read in amperes", 0.17, 17000, k500mA, false, kA},
    };
    for (const Row& r : rows) {
        QTest::newRow(r.name) << r.entry << r.quantity << r.range_no << r.reads << r.instrument;
    }
}

// The entry is a plain double here, so value alone decides. Whether the place of the tenth was
// written down is a matter for mark(), tested next. The value counts in the terminal's own unit,
// which is why 0.17 does not read 170 mA on 500mA.
void TestMarking::reads_within_a_tenth_of_the_worked_reading() {
    QFETCH(double, entry);
    QFETCH(Quanta, quantity);
    QFETCH(int, range_no);
    QFETCH(bool, reads);
    QFETCH(const Instrument*, instrument);
    QCOMPARE(marking::reads(*instrument, entry, quantity, range_no), reads);
}

// Three things decide a mark in these rows: the value must read the needle, the text must reach
// the decimal place of a tenth of a division, and the terminal separates Right from Fair. On 3V a
// tenth is 0.01 V, so "1" for 0.99 V is Wrong although its value is within the allowance, while
// the extra digit of "1.005" does no harm. Full scale still belongs to a terminal: 3000 is Right
// on 3V and only Fair on 15V, but 3005 is Right on 15V.
void TestMarking::mark_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Quanta>("quantity");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<const Instrument*>("instrument");

    struct Row {
        const char* name;
        // Kept as text, blanks and trailing zeros included, since both are part of what the rows
        // try out.
        const char* entry;
        Quanta quantity;
        int range_no;
        Mark mark;
        const Instrument* instrument = kV;
    };
    const Row rows[] = {
        {"15 V is best for 8.35 V", "8.35", 8350, k15V, Mark::Right},
        {"the keypad's blanks", " 8. 3 5", 8350, k15V, Mark::Right},
        // 0.835 divisions of 300 V, read 8 V.
        {"300 V reads 8.35 V coarsely", "8", 8350, k300V, Mark::Fair},
        {"300 V, a finer number than its reading", "8.35", 8350, k300V, Mark::Fair},
        {"3 V is driven off the scale", "8.35", 8350, k3V, Mark::Wrong},
        {"15 V, wrong", "8.6", 8350, k15V, Mark::Wrong},
        {"3 V best at its full scale", "3.00", 3000, k3V, Mark::Right},
        {"3 V, full scale without its zeros", "3", 3000, k3V, Mark::Wrong},
        {"15 V only fair at 3 V", "3.00", 3000, k15V, Mark::Fair},
        {"15 V, fair only with its zeros", "3", 3000, k15V, Mark::Wrong},
        {"15 V best just past 3 V", "3.00", 3005, k15V, Mark::Right},
        {"300 V best at 300 V", "300", 300000, k300V, Mark::Right},
        {"300 V only fair at 15 V", "15", 15000, k300V, Mark::Fair},
        {"3 V at its full scale, a tenth off", "2.99", 3000, k3V, Mark::Right},
        // Within a tenth of full scale, but the needle stands at its stop.
        {"3 V just past full scale", "3.00", 3001, k3V, Mark::Wrong},
        // The place of the tenth, its zero written: 1.00 V on 3V, 3.40 A on 5A, 8.50 V on 15V.
        {"3 V, 1.00 written", "1.00", 1000, k3V, Mark::Right},
        {"3 V, 1 for 1.00", "1", 1000, k3V, Mark::Wrong},
        {"3 V, 1.0 for 1.00", "1.0", 1000, k3V, Mark::Wrong},
        {"3 V, 1 for 0.99", "1", 990, k3V, Mark::Wrong},
        {"3 V, a digit past the tenth", "1.005", 1000, k3V, Mark::Right},
        {"15 V, 8.50 written", "8.50", 8500, k15V, Mark::Right},
        {"15 V, 8.5 for 8.50", "8.5", 8500, k15V, Mark::Wrong},
        {"15 V, 6.7 for 6.70", "6.7", 6720, k15V, Mark::Wrong},
        {"300 V, whole volts are its tenth", "170", 170000, k300V, Mark::Right},
        {"5 A, 3.40 written", "3.40", 340000, k5A, Mark::Right, kA},
        {"5 A, 3.4 for 3.40", "3.4", 340000, k5A, Mark::Wrong, kA},
        {"5 A, 3.2 for 3.21", "3.2", 321000, k5A, Mark::Wrong, kA},
        {"500 mA is best for 170 mA", "170", 17000, k500mA, Mark::Right, kA},
        {"5 A reads 170 mA coarsely", "0.17", 17000, k5A, Mark::Fair, kA},
        {"50 mA is driven off the scale", "170", 17000, k50mA, Mark::Wrong, kA},
        {"50 mA, 16.7 written", "16.7", 1670, k50mA, Mark::Right, kA},
        {"50 mA best at its full scale", "50.0", 5000, k50mA, Mark::Right, kA},
        {"50 mA, 50 for 50.0", "50", 5000, k50mA, Mark::Wrong, kA},
        {"500 mA, the reading in amperes", "0.17", 17000, k500mA, Mark::Wrong, kA},
    };
    // Cells are streamed in the order of the columns, and QFETCH later takes them out by name and
    // exact type, so the C strings are turned into QString to match the column.
    for (const Row& r : rows) {
        QTest::newRow(r.name) << QString::fromUtf8(r.entry) << r.quantity << r.range_no << r.mark
                              << r.instrument;
    }
}

void TestMarking::mark() {
    QFETCH(QString, entry);
    QFETCH(Quanta, quantity);
    QFETCH(int, range_no);
    QFETCH(Mark, mark);
    QFETCH(const Instrument*, instrument);
    // The text goes through the same read_entry as in the later tests, so a row covers the parsing
    // and the marking together.
    QCOMPARE(marking::mark(*instrument, entry_of(entry), quantity, range_no), mark);
}

// Many wrong entries fit more than one mistake, and the rows fix which name wins. A missing tenth
// goes before a missing estimate: 8.5 for 8.50 V on 15V is NoTenth. A missing estimate goes before
// a division off: 8.5 for 8.05 V is 17 divisions against 16.1. A count of divisions goes before
// another row or a misplaced point: 16.7 for 167 V on 300V is also a tenth of the reading.
// Changing the order of the checks in diagnose() shows up here first.
void TestMarking::diagnose_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Quanta>("quantity");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<Mistake>("kind");
    QTest::addColumn<int>("other");
    QTest::addColumn<double>("factor");
    QTest::addColumn<const Instrument*>("instrument");

    struct Row {
        const char* name;
        const char* entry;
        Quanta quantity;
        int range_no;
        // Another terminal's row gives OtherRow when the two scales differ by a factor such as 20
        // or 0.2. When they differ by a power of ten, the number could equally come from a
        // misplaced point, and the kind is RowOrPoint: 167 for 1.67 V on 3V is 300V's row or two
        // places.
        Mistake kind;
        // The terminal whose row was read, set for OtherRow and RowOrPoint. Terminals count from
        // 1, so 0 stands for none.
        int other = 0;
        // How many times the right reading the entry is: 167 for 8.35 V on 15V gives 20. It stays
        // 1 for the kinds that are not about a ratio, such as a division off.
        double factor = 1;
        const Instrument* instrument = kV;
    };
    using M = Mistake;
    // Mostly the needle at 16.7 divisions: 8.35 V on 15V, 1.67 V on 3V, 167 V on 300V, and on
    // the ammeter 1.67 A on 5A, 167 mA on 500mA, 16.7 mA on 50mA.
    const Row rows[] = {
        {"15 V, on a tick without the zero", "8.5", 8500, k15V, M::NoTenth},
        {"15 V, 6.7 for 6.70", "6.7", 6720, k15V, M::NoTenth},
        {"15 V, a tenth off without its digit", "8.4", 8350, k15V, M::NoTenth},
        {"15 V, the tick below", "8", 8350, k15V, M::NoEstimate},
        {"15 V, the tick below with its zeros", "8.00", 8350, k15V, M::NoEstimate},
        {"15 V, the tick above", "8.5", 8350, k15V, M::NoEstimate},
        // 16.1 and 16.9 divisions: the tick beside the needle is also about a division off.
        {"15 V, the tick above, a division from the reading", "8.5", 8050, k15V, M::NoEstimate},
        {"15 V, the tick below, a division from the reading", "8.0", 8450, k15V, M::NoEstimate},
        // On a tick, the tick below is a division off: the needle stands between no ticks.
        {"15 V, a tick below the one it stands on", "8.0", 8500, k15V, M::OneDivisionOff},
        {"15 V, divisions counted", "16.7", 8350, k15V, M::CountedDivisions},
        {"15 V, 27.6 for 13.80", "27.6", 13800, k15V, M::CountedDivisions},
        {"15 V, 300 V's row", "167", 8350, k15V, M::OtherRow, k300V, 20},
        {"15 V, 3 V's row, the printed numbers", "1.67", 8350, k15V, M::OtherRow, k3V, 0.2},
        {"15 V, 3 V's row a tenth off", "1.68", 8350, k15V, M::OtherRow, k3V, 0.2},
        {"15 V, past a tenth of 3 V's row", "1.69", 8350, k15V, M::None},
        {"15 V, ten times", "83.5", 8350, k15V, M::FactorOff, 0, 10},
        {"15 V, ten times, a tenth off", "84", 8350, k15V, M::FactorOff, 0, 10},
        {"15 V, a hundred times", "835", 8350, k15V, M::FactorOff, 0, 100},
        {"15 V, a tenth", "0.835", 8350, k15V, M::FactorOff, 0, 0.1},
        {"15 V, a hundredth", "0.0835", 8350, k15V, M::FactorOff, 0, 0.01},
        {"15 V, a division more", "8.85", 8350, k15V, M::OneDivisionOff},
        {"15 V, a division less", "7.85", 8350, k15V, M::OneDivisionOff},
        {"15 V, a division less, a tenth off", "7.80", 8350, k15V, M::OneDivisionOff},
        {"15 V, a tick further away", "9.5", 8350, k15V, M::None},
        {"15 V, nothing that fits", "4", 8350, k15V, M::None},

        {"3 V, 1 for 1.00", "1", 1000, k3V, M::NoTenth},
        {"3 V, 1 for 0.99", "1", 990, k3V, M::NoTenth},
        {"3 V, the tick below", "1.6", 1670, k3V, M::NoEstimate},
        {"3 V, the tick above", "1.7", 1670, k3V, M::NoEstimate},
        {"3 V, 0.5 for 0.59", "0.5", 590, k3V, M::NoEstimate},
        // Ten times the reading is the count of divisions on 3 V: it is named for the count.
        {"3 V, divisions counted", "16.7", 1670, k3V, M::CountedDivisions},
        {"3 V, 15 V's row", "8.35", 1670, k3V, M::OtherRow, k15V, 5},
        {"3 V, 15 V's row a tenth off", "8.40", 1670, k3V, M::OtherRow, k15V, 5},
        {"3 V, 300 V's row", "167", 1670, k3V, M::RowOrPoint, k300V, 100},
        // 0.835 V: 8.35 divisions, read 8.4.
        {"3 V, 83.5 for 0.84", "83.5", 835, k3V, M::RowOrPoint, k300V, 100},
        {"3 V, a tenth", "0.167", 1670, k3V, M::FactorOff, 0, 0.1},
        {"3 V, a hundredth", "0.0167", 1670, k3V, M::FactorOff, 0, 0.01},
        {"3 V, a division more", "1.77", 1670, k3V, M::OneDivisionOff},
        {"3 V, a division less", "1.57", 1670, k3V, M::OneDivisionOff},
        {"3 V, nothing that fits", "2.5", 1670, k3V, M::None},

        {"300 V, the tick below", "160", 167000, k300V, M::NoEstimate},
        {"300 V, the tick above", "170", 167000, k300V, M::NoEstimate},
        {"300 V, divisions counted", "16.7", 167000, k300V, M::CountedDivisions},
        {"300 V, 8 for 80", "8", 80000, k300V, M::CountedDivisions},
        {"300 V, 8.0 for 80", "8.0", 80000, k300V, M::CountedDivisions},
        {"300 V, 15 V's row", "8.35", 167000, k300V, M::OtherRow, k15V, 0.05},
        {"300 V, 8.05 for 161", "8.05", 161000, k300V, M::OtherRow, k15V, 0.05},
        {"300 V, 3 V's row, the printed numbers", "1.67", 167000, k300V, M::RowOrPoint, k3V, 0.01},
        {"300 V, ten times", "1670", 167000, k300V, M::FactorOff, 0, 10},
        {"300 V, a hundred times", "16700", 167000, k300V, M::FactorOff, 0, 100},
        {"300 V, a division more", "177", 167000, k300V, M::OneDivisionOff},
        {"300 V, a division less", "157", 167000, k300V, M::OneDivisionOff},
        {"300 V, nothing that fits", "200", 167000, k300V, M::None},
        {"300 V, zero", "0", 167000, k300V, M::None},

        {"5 A, 3.4 for 3.40", "3.4", 340000, k5A, M::NoTenth, 0, 1, kA},
        {"5 A, 3.2 for 3.21", "3.2", 321000, k5A, M::NoTenth, 0, 1, kA},
        {"5 A, the tick above", "1.7", 167000, k5A, M::NoEstimate, 0, 1, kA},
        // Counted, 50 mA's row and ten times are one number on 5A: it is named for the count.
        {"5 A, 37.3 for 3.73", "37.3", 373000, k5A, M::CountedDivisions, 0, 1, kA},
        {"5 A, 500 mA's row", "167", 167000, k5A, M::RowOrPoint, k500mA, 100, kA},
        {"5 A, a tenth", "0.167", 167000, k5A, M::FactorOff, 0, 0.1, kA},
        {"5 A, read in milliamperes", "1670", 167000, k5A, M::UnitSlip, 0, 1000, kA},
        {"5 A, 1.7 A read in milliamperes", "1700", 170000, k5A, M::UnitSlip, 0, 1000, kA},
        {"5 A, a division more", "1.77", 167000, k5A, M::OneDivisionOff, 0, 1, kA},

        {"500 mA, the tick below", "160", 16700, k500mA, M::NoEstimate, 0, 1, kA},
        {"500 mA, 400 for 402", "400", 40200, k500mA, M::NoEstimate, 0, 1, kA},
        {"500 mA, divisions counted, 50 mA's row", "16.7", 16700, k500mA, M::CountedDivisions, 0, 1,
         kA},
        {"500 mA, 5 A's row", "1.67", 16700, k500mA, M::RowOrPoint, k5A, 0.01, kA},
        {"500 mA, ten times", "1670", 16700, k500mA, M::FactorOff, 0, 10, kA},
        {"500 mA, read in amperes", "0.167", 16700, k500mA, M::UnitSlip, 0, 0.001, kA},
        {"500 mA, 170 mA read in amperes", "0.17", 17000, k500mA, M::UnitSlip, 0, 0.001, kA},
        // 10 mA, one division: in amperes, 0.01 is also about zero, a division less.
        {"500 mA, amperes before a division less", "0.01", 1000, k500mA, M::UnitSlip, 0, 0.001, kA},
        {"500 mA, 427 for 418", "427", 41800, k500mA, M::OneDivisionOff, 0, 1, kA},
        {"500 mA, nothing that fits", "300", 16700, k500mA, M::None, 0, 1, kA},

        {"50 mA, 17 for 17.0", "17", 1700, k50mA, M::NoTenth, 0, 1, kA},
        {"50 mA, the tick below", "16", 1670, k50mA, M::NoEstimate, 0, 1, kA},
        {"50 mA, 500 mA's row", "167", 1670, k50mA, M::RowOrPoint, k500mA, 10, kA},
        {"50 mA, 5 A's row", "1.67", 1670, k50mA, M::RowOrPoint, k5A, 0.1, kA},
        {"50 mA, a hundred times", "1670", 1670, k50mA, M::FactorOff, 0, 100, kA},
        {"50 mA, read in amperes", "0.0167", 1670, k50mA, M::UnitSlip, 0, 0.001, kA},
        {"50 mA, a division less", "15.7", 1670, k50mA, M::OneDivisionOff, 0, 1, kA},
    };
    // On 50mA a division is 1 mA, so the count of divisions is the reading itself. That is why the
    // table has no CountedDivisions row for that terminal.
    for (const Row& r : rows) {
        QTest::newRow(r.name) << QString::fromUtf8(r.entry) << r.quantity << r.range_no << r.kind
                              << r.other << r.factor << r.instrument;
    }
}

void TestMarking::diagnose() {
    QFETCH(QString, entry);
    QFETCH(Quanta, quantity);
    QFETCH(int, range_no);
    QFETCH(Mistake, kind);
    QFETCH(int, other);
    QFETCH(double, factor);
    QFETCH(const Instrument*, instrument);
    const reading::Entry e = entry_of(entry);
    // The diagnosis is meant for wrong entries. Checking the mark first keeps a row from passing
    // on an entry that would have earned Right or Fair, where the kind would mean nothing.
    QCOMPARE(marking::mark(*instrument, e, quantity, range_no), Mark::Wrong);
    const Diagnosis d = marking::diagnose(*instrument, e, quantity, range_no);
    QCOMPARE(d.kind, kind);
    QCOMPARE(d.other_range_no, other);
    // QCOMPARE allows doubles a tiny relative difference, so a ratio such as 0.05 need not be
    // computed to the last bit.
    QCOMPARE(d.factor, factor);
}

// Each row lists fragments the explanation must contain, in that order, and optionally one it must
// not. Fragments leave the rest of the wording free to change, yet pin the numbers worked out from
// the needle: 1.67 V on 3V sends the pupil to the 2 V tick, nearer than 1 V, and 5.35 V on 15V to
// the 5 V tick. For 3.21 A the words about writing the zero must be missing, as that reading does
// not end in one.
void TestMarking::explanation_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Quanta>("quantity");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<QStringList>("parts");  // in this order
    QTest::addColumn<QString>("absent");

    struct Row {
        const char* name;
        const char* entry;
        Quanta quantity;
        int range_no;
        // There is no default here, unlike in the tables above, because the wording and the units
        // in the fragments depend on the instrument.
        const Instrument* instrument;
        QStringList parts;
        const char* absent = "";
    };
    const Row rows[] = {
        {"no tenth, its zero",
         "1",
         1000,
         k3V,
         kV,
         {u"最小目盛りの10分の1の位まで"_qs, u"1.00Vのように、0も書きます"_qs}},
        {"no tenth, another digit", "3.2", 321000, k5A, kA, {u"3.21Aのように書きます"_qs}, "0も"},
        {"counted", "27.6", 13800, k15V, kV, {u"目盛りの数（27.6目盛り）"_qs, u"1目盛りは0.5V"_qs}},
        {"counted, whole", "8", 80000, k300V, kV, {u"（8目盛り）"_qs, u"1目盛りは10V"_qs}},
        // The quantity is the same on every terminal: the row was another, not the connection.
        {"300 V's row on 15 V",
         "167",
         8350,
         k15V,
         kV,
         {u"300Vの段"_qs, u"いまは15Vの－端子"_qs, u"0〜15の段"_qs},
         "つないだとき"},
        {"15 V's row on 300 V",
         "8.35",
         167000,
         k300V,
         kV,
         {u"15Vの段"_qs, u"300Vの－端子"_qs, u"0〜300の段"_qs}},
        {"row or point on 5 A",
         "373",
         373000,
         k5A,
         kA,
         {u"けたがずれて"_qs, u"500mAの段で読んだか"_qs, u"小数点"_qs, u"0〜5の段"_qs}},
        {"row or point on 3 V",
         "167",
         1670,
         k3V,
         kV,
         {u"300Vの段で読んだか"_qs, u"小数点"_qs, u"0〜3の段"_qs}},
        {"ten times", "83.5", 8350, k15V, kV, {u"小数点の位置が1けた"_qs, u"正しい値の10倍"_qs}},
        {"a hundred times", "835", 8350, k15V, kV, {u"2けた"_qs, u"の100倍"_qs}},
        {"a tenth", "0.835", 8350, k15V, kV, {u"1けた"_qs, u"の10分の1"_qs}},
        {"a hundredth", "0.0835", 8350, k15V, kV, {u"2けた"_qs, u"の100分の1"_qs}},
        {"amperes on 500 mA",
         "0.167",
         16700,
         k500mA,
         kA,
         {u"mAとA"_qs, u"1A＝1000mA"_qs, u"500mAの－端子の読みはmAで"_qs}},
        {"milliamperes on 5 A", "1670", 167000, k5A, kA, {u"5Aの－端子の読みはAで"_qs}},
        // Counting again starts from the numbered tick nearest the needle, not from zero.
        {"a division off on 500 mA",
         "427",
         41800,
         k500mA,
         kA,
         {u"近くの数字の目盛り（400mA）から"_qs},
         "0から"},
        {"a division off on 3 V", "1.77", 1670, k3V, kV, {u"（2V）"_qs}},
        {"a division off on 15 V", "5.85", 5350, k15V, kV, {u"（5V）"_qs}},
        {"no estimate", "8", 8350, k15V, kV, {u"線と線の間を10等分"_qs, u"目分量"_qs}},
    };
    for (const Row& r : rows) {
        QTest::newRow(r.name) << QString::fromUtf8(r.entry) << r.quantity << r.range_no
                              << r.instrument << r.parts << QString::fromUtf8(r.absent);
    }
}

void TestMarking::explanation() {
    QFETCH(QString, entry);
    QFETCH(Quanta, quantity);
    QFETCH(int, range_no);
    QFETCH(const Instrument*, instrument);
    QFETCH(QStringList, parts);
    QFETCH(QString, absent);
    // The diagnosis comes from the entry and is not built by hand, so a change in diagnose() that
    // picks another kind also fails here, through the missing words.
    const Diagnosis d = marking::diagnose(*instrument, entry_of(entry), quantity, range_no);
    // The text still carries its ruby markup at this point. The kanji check needs that markup,
    // while the search below needs the plain line, where a reading cannot split a fragment.
    const QString marked = marking::explanation(*instrument, d, range_no);
    // A pupil with ふりがな on reads every kanji of it.
    QVERIFY2(ruby::unread_kanji(marked).isEmpty(), qPrintable(marked));
    const QString line = ruby::plain(marked);
    // The search resumes behind the last fragment found, so the fragments have to come in order
    // and cannot overlap. Without it, a text naming the two terminals of a mixed-up row the wrong
    // way round could still pass.
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = line.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + u" in "_qs + line));
        from = at + part.size();
    }
    // An empty string is found in any text, so without this condition a row with nothing to forbid
    // would fail.
    if (!absent.isEmpty()) QVERIFY2(!line.contains(absent), qPrintable(line));
}

// A summary that gave two kinds one name, or a kind no words, would hide what the pupil did.
void TestMarking::every_kind_has_its_own_words() {
    // A set drops duplicates, so its size equals the number of kinds only when no two texts are
    // the same.
    std::set<QString> names, explanations;
    // The cast relies on the enumerators of Mistake running from 0 without gaps and on
    // kMistakeKinds being one past the last. A new kind is covered here once that constant counts
    // it.
    for (int k = 0; k < marking::kMistakeKinds; ++k) {
        // Everything but the kind is held fixed, so two explanations can differ only through the
        // kind. The last two values agree with each other on 15V, the terminal used below: 16.7
        // divisions of 0.5 V are 8.35 V.
        const Diagnosis d{static_cast<Mistake>(k), k3V, 10, 8.35, 16.7};
        names.insert(ruby::plain(marking::mistake_name(d.kind)));
        explanations.insert(ruby::plain(marking::explanation(meter::kVoltmeter, d, k15V)));
        QVERIFY2(ruby::unread_kanji(marking::mistake_name(d.kind)).isEmpty(),
                 qPrintable(marking::mistake_name(d.kind)));
    }
    // The braces give the constant the type of size(), since QCOMPARE wants both sides alike.
    QCOMPARE(names.size(), std::size_t{marking::kMistakeKinds});
    QCOMPARE(explanations.size(), std::size_t{marking::kMistakeKinds});
    // One empty text would still count as a distinct member and leave the sizes right, so it is
    // looked for separately.
    QVERIFY(!names.count(QString()) && !explanations.count(QString()));
    // This name is compared with its markup left in, which works because it is written in kana
    // alone and needs no readings.
    QCOMPARE(marking::mistake_name(Mistake::None), u"そのほか"_qs);
}

// The hint goes with a Fair mark, so the quantities here lie on the scale of a terminal larger
// than the best one. Normally it names the terminal that would have been best: 2.6 V read on 15V
// points to 3V. When the needle has barely left zero, other words take its place. The ammeter row
// at 1.7 divisions still gets the usual hint, so the limit lies below that.
void TestMarking::fair_hint_data() {
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<Quanta>("quantity");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("hint");
    QTest::newRow("3 V is best") << kV << Quanta{2600} << k15V << u"でも3Vの－端子"_qs;
    QTest::newRow("15 V is best") << kV << Quanta{13000} << k300V << u"でも15Vの－端子"_qs;
    QTest::newRow("50 mA is best") << kA << Quanta{1670} << k500mA << u"でも50mAの－端子"_qs;
    QTest::newRow("500 mA is best, 1.7 divisions")
        << kA << Quanta{17000} << k5A << u"でも500mAの－端子"_qs;
    // Under a division from zero the needle has hardly moved: no praise for reading it.
    QTest::newRow("0.6 V on 300 V") << kV << Quanta{600} << k300V << u"ほとんど振れていません"_qs;
    // Exactly one division, 10 V on 300V, still counts as hardly moved, so the limit includes the
    // division itself.
    QTest::newRow("a division on 300 V")
        << kV << Quanta{10000} << k300V << u"ほとんど振れていません"_qs;
    QTest::newRow("0.3 V on 15 V") << kV << Quanta{300} << k15V << u"ほとんど振れていません"_qs;
}

// No entry is involved: the hint follows from the quantity and the terminal alone, whatever the
// pupil wrote.
void TestMarking::fair_hint() {
    QFETCH(const Instrument*, instrument);
    QFETCH(Quanta, quantity);
    QFETCH(int, range_no);
    QFETCH(QString, hint);
    const QString marked = marking::fair_hint(*instrument, quantity, range_no);
    QVERIFY2(ruby::unread_kanji(marked).isEmpty(), qPrintable(marked));
    const QString line = ruby::plain(marked);
    QVERIFY2(line.contains(hint), qPrintable(line));
}

// What the pupil is shown as the reading, written as it is shown, earns ○ on the best terminal
// and △ on a larger one, wherever the needle stands on the scale: the worked reading and the
// marking round alike.
void TestMarking::the_worked_reading_earns_a_mark() {
    for (const Instrument* instrument : meter::kInstruments) {
        // Terminals are numbered from 1, so the loop includes range_count() itself.
        for (int range_no = 1; range_no <= instrument->range_count(); ++range_no) {
            // The terminal's full scale in quanta: 3 V at 1000 quanta to the volt is 3000. The
            // product is a double and may land just under a whole number, which a bare cast would
            // cut to one less, so it is rounded first.
            const auto full =
                static_cast<Quanta>(std::llround(instrument->range(range_no).full_scale *
                                                 reading::quanta_per_unit(*instrument, range_no)));
            // About a thousand places of the needle on each terminal, on ticks and between them.
            for (Quanta q = 1; q <= full; q += std::max<Quanta>(1, full / 997)) {
                // The reading goes out as text and comes back through entry_of(), so the
                // formatting is tested as well. If format_reading dropped a closing zero and
                // showed 3.4 for 3.40 on 5A, the entry would be marked Wrong.
                const reading::WorkedReading w = reading::work_reading(*instrument, q, range_no);
                const QString shown = reading::format_reading(*instrument, w.reading, range_no);
                // The sweep stops at full scale, so the needle is never driven off the scale and
                // Wrong is not expected anywhere. On 15V the steps are 15 quanta, and the
                // expectation turns from Fair at 2986 to Right at 3001, just past what 3V can
                // show.
                const Mark expected =
                    range_no == reading::best_terminal(*instrument, q) ? Mark::Right : Mark::Fair;
                // The message names the quantity, the terminal and the text shown, because this
                // test has no data rows to tell which place failed.
                QVERIFY2(marking::mark(*instrument, entry_of(shown), q, range_no) == expected,
                         qPrintable(u"%1 on %2: %3"_qs.arg(q).arg(range_no).arg(shown)));
            }
        }
    }
}

// Marking needs no widgets, so this main creates only a QCoreApplication and the test runs without
// a display.
QTEST_GUILESS_MAIN(TestMarking)
#include "tst_marking.moc"
