#include <QTest>
#include <set>

#include "meter/range_table.h"
#include "practice/marking.h"
#include "range_numbers.h"

using meter::Instrument;
using practice::Diagnosis;
using practice::Mark;
using practice::Mistake;
using reading::Quanta;

Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(Mistake)
Q_DECLARE_METATYPE(Diagnosis)

// The practice's marking without a window: which entries read the hidden voltage, their marks,
// how a wrong one is named, and the worked reading the pupil is shown, which the marking takes.
class TestMarking : public QObject {
    Q_OBJECT

private slots:
    void reads_within_a_fifth_of_a_division_data();
    void reads_within_a_fifth_of_a_division();
    void mark_data();
    void mark();
    void diagnose_data();
    void diagnose();
    void explanation_names_terminals_and_factors_data();
    void explanation_names_terminals_and_factors();
    void every_kind_has_its_own_words();
    void fair_hint_names_the_best_terminal();
    void work_reading_data();
    void work_reading();
};

void TestMarking::reads_within_a_fifth_of_a_division_data() {
    QTest::addColumn<double>("entry");
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<const Instrument*>("instrument");

    struct Row {
        const char* name;
        double entry;
        Quanta voltage;
        int range_no;
        bool reads;
        const Instrument* instrument = kV;
    };
    const Row rows[] = {
        {"3 V, exact", 1.234, 1234, k3V, true},
        {"3 V, 0.2 division above", 1.254, 1234, k3V, true},
        {"3 V, 0.2 division below", 1.214, 1234, k3V, true},
        {"3 V, 0.21 division above", 1.255, 1234, k3V, false},
        {"3 V, 0.21 division below", 1.213, 1234, k3V, false},
        // 0.043 / 0.001 comes out a little above 43 in binary.
        {"3 V, 0.2 division below, rounded", 0.043, 63, k3V, true},
        {"15 V, 0.2 division above", 8.45, 8350, k15V, true},
        {"15 V, 0.2 division below", 8.25, 8350, k15V, true},
        {"15 V, 0.21 division above", 8.455, 8350, k15V, false},
        {"15 V, 0.21 division below", 8.245, 8350, k15V, false},
        {"15 V, 0.2 division below, rounded", 0.35, 450, k15V, true},
        {"300 V, 0.2 division above", 172, 170000, k300V, true},
        {"300 V, 0.2 division below", 168, 170000, k300V, true},
        {"300 V, 0.21 division above", 172.1, 170000, k300V, false},
        {"300 V, 0.21 division below", 167.9, 170000, k300V, false},
        {"300 V, 0.2 division below, rounded", 13.2, 15200, k300V, true},
        {"1.67 V read as 1.70 on 15 V", 1.7, 1670, k15V, true},
        {"1.67 V read as 1.70 on 3 V", 1.7, 1670, k3V, false},
        {"negative", -8.35, 8350, k15V, false},
        // Each in the unit of its terminal: 12.34 mA, 170 mA, 1.7 A.
        {"50 mA, 0.2 division above", 12.54, 1234, k50mA, true, kA},
        {"50 mA, 0.2 division below", 12.14, 1234, k50mA, true, kA},
        {"50 mA, 0.21 division above", 12.55, 1234, k50mA, false, kA},
        {"50 mA, 0.21 division below", 12.13, 1234, k50mA, false, kA},
        {"500 mA, 0.2 division above", 172, 17000, k500mA, true, kA},
        {"500 mA, 0.2 division below", 168, 17000, k500mA, true, kA},
        {"500 mA, 0.21 division above", 172.1, 17000, k500mA, false, kA},
        {"500 mA, 0.21 division below", 167.9, 17000, k500mA, false, kA},
        {"5 A, 0.2 division above", 1.72, 170000, k5A, true, kA},
        {"5 A, 0.2 division below", 1.68, 170000, k5A, true, kA},
        {"5 A, 0.21 division above", 1.721, 170000, k5A, false, kA},
        {"5 A, 0.21 division below", 1.679, 170000, k5A, false, kA},
        {"500 mA read in amperes", 0.17, 17000, k500mA, false, kA},
    };
    for (const Row& r : rows) {
        QTest::newRow(r.name) << r.entry << r.voltage << r.range_no << r.reads << r.instrument;
    }
}

void TestMarking::reads_within_a_fifth_of_a_division() {
    QFETCH(double, entry);
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(bool, reads);
    QFETCH(const Instrument*, instrument);
    QCOMPARE(practice::reads(*instrument, entry, voltage, range_no), reads);
}

void TestMarking::mark_data() {
    QTest::addColumn<double>("entry");
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<const Instrument*>("instrument");

    QTest::newRow("15 V is best for 8.35 V") << 8.35 << Quanta{8350} << k15V << Mark::Right << kV;
    QTest::newRow("300 V reads 8.35 V coarsely")
        << 8.0 << Quanta{8350} << k300V << Mark::Fair << kV;
    QTest::newRow("300 V, the finer reading also fair")
        << 8.35 << Quanta{8350} << k300V << Mark::Fair << kV;
    QTest::newRow("3 V is driven off the scale")
        << 8.35 << Quanta{8350} << k3V << Mark::Wrong << kV;
    QTest::newRow("15 V, wrong") << 8.6 << Quanta{8350} << k15V << Mark::Wrong << kV;
    QTest::newRow("3 V best at its full scale") << 3.0 << Quanta{3000} << k3V << Mark::Right << kV;
    QTest::newRow("15 V only fair at 3 V") << 3.0 << Quanta{3000} << k15V << Mark::Fair << kV;
    QTest::newRow("15 V best just past 3 V") << 3.005 << Quanta{3005} << k15V << Mark::Right << kV;
    QTest::newRow("300 V best at 300 V") << 300.0 << Quanta{300000} << k300V << Mark::Right << kV;
    QTest::newRow("300 V only fair at 15 V") << 15.0 << Quanta{15000} << k300V << Mark::Fair << kV;
    QTest::newRow("3 V at its full scale, tolerance kept")
        << 2.98 << Quanta{3000} << k3V << Mark::Right << kV;
    // Within the tolerance of the full scale, but the needle stands at its stop.
    QTest::newRow("3 V just past full scale") << 3.0 << Quanta{3001} << k3V << Mark::Wrong << kV;
    QTest::newRow("500 mA is best for 170 mA")
        << 170.0 << Quanta{17000} << k500mA << Mark::Right << kA;
    QTest::newRow("5 A reads 170 mA coarsely") << 0.17 << Quanta{17000} << k5A << Mark::Fair << kA;
    QTest::newRow("50 mA is driven off the scale")
        << 170.0 << Quanta{17000} << k50mA << Mark::Wrong << kA;
    QTest::newRow("50 mA best at its full scale")
        << 50.0 << Quanta{5000} << k50mA << Mark::Right << kA;
    QTest::newRow("500 mA, the reading in amperes")
        << 0.17 << Quanta{17000} << k500mA << Mark::Wrong << kA;
}

void TestMarking::mark() {
    QFETCH(double, entry);
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(Mark, mark);
    QFETCH(const Instrument*, instrument);
    QCOMPARE(practice::mark(*instrument, entry, voltage, range_no), mark);
}

void TestMarking::diagnose_data() {
    QTest::addColumn<double>("entry");
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<Mistake>("kind");
    QTest::addColumn<int>("other");
    QTest::addColumn<double>("factor");
    QTest::addColumn<const Instrument*>("instrument");

    struct Row {
        const char* name;
        double entry;
        Quanta voltage;
        int range_no;
        Mistake kind;
        int other = 0;
        double factor = 1;
        const Instrument* instrument = kV;
    };
    // The needle at 16.7 divisions on every terminal: 167 V, 8.35 V, 1.67 V.
    const Row rows[] = {
        {"15 V, printed number misread a little", 1.69, 8350, k15V, Mistake::PrintedNumber},
        {"15 V, 300 V's reading", 167, 8350, k15V, Mistake::OtherTerminal, k300V},
        {"15 V, ten times", 83.5, 8350, k15V, Mistake::FactorOff, 0, 10},
        // A tenth of a division of 15 V, times ten, is 0.5 V: the tolerance grows with the factor.
        {"15 V, ten times, misread a little", 84.4, 8350, k15V, Mistake::FactorOff, 0, 10},
        {"15 V, a hundred times", 835, 8350, k15V, Mistake::FactorOff, 0, 100},
        {"15 V, a tenth", 0.835, 8350, k15V, Mistake::FactorOff, 0, 0.1},
        {"15 V, a hundredth", 0.0835, 8350, k15V, Mistake::FactorOff, 0, 0.01},
        {"15 V, a division more", 8.85, 8350, k15V, Mistake::OneDivisionOff},
        {"15 V, a division less", 7.85, 8350, k15V, Mistake::OneDivisionOff},
        {"15 V, the tick below", 8.0, 8350, k15V, Mistake::NoEstimate},
        {"15 V, the tick above", 8.5, 8350, k15V, Mistake::NoEstimate},
        {"15 V, nothing that fits", 9.5, 8350, k15V, Mistake::None},

        {"3 V, 15 V's reading", 8.35, 1670, k3V, Mistake::OtherTerminal, k15V},
        // 15 V's tolerance, not 3 V's: 0.09 V off is less than a fifth of its division.
        {"3 V, 15 V's reading misread a little", 8.44, 1670, k3V, Mistake::OtherTerminal, k15V},
        {"3 V, ten times", 16.7, 1670, k3V, Mistake::FactorOff, 0, 10},
        {"3 V, a tenth", 0.167, 1670, k3V, Mistake::FactorOff, 0, 0.1},
        {"3 V, a hundredth", 0.0167, 1670, k3V, Mistake::FactorOff, 0, 0.01},
        {"3 V, a division more", 1.77, 1670, k3V, Mistake::OneDivisionOff},
        {"3 V, a division less", 1.57, 1670, k3V, Mistake::OneDivisionOff},
        {"3 V, the tick below", 1.6, 1670, k3V, Mistake::NoEstimate},
        {"3 V, the tick above", 1.7, 1670, k3V, Mistake::NoEstimate},
        {"3 V, nothing that fits", 2.5, 1670, k3V, Mistake::None},

        {"300 V, 15 V's reading", 8.35, 167000, k300V, Mistake::OtherTerminal, k15V},
        {"300 V, ten times", 1670, 167000, k300V, Mistake::FactorOff, 0, 10},
        {"300 V, a hundred times", 16700, 167000, k300V, Mistake::FactorOff, 0, 100},
        {"300 V, a tenth", 16.7, 167000, k300V, Mistake::FactorOff, 0, 0.1},
        {"300 V, a division more", 177, 167000, k300V, Mistake::OneDivisionOff},
        {"300 V, a division less", 157, 167000, k300V, Mistake::OneDivisionOff},
        {"300 V, the tick below", 160, 167000, k300V, Mistake::NoEstimate},
        {"300 V, the tick above", 170, 167000, k300V, Mistake::NoEstimate},
        {"300 V, nothing that fits", 200, 167000, k300V, Mistake::None},
        {"300 V, zero", 0, 167000, k300V, Mistake::None},

        // Where two kinds fit, the first in order names the mistake.
        {"15 V, printed number before 3 V's reading", 1.67, 8350, k15V, Mistake::PrintedNumber},
        {"300 V, printed number before a hundredth", 1.67, 167000, k300V, Mistake::PrintedNumber},
        {"3 V, 300 V's reading before a hundred times", 167, 1670, k3V, Mistake::OtherTerminal,
         k300V},
        // The needle at 16.1 divisions: the tick above is also about a division more.
        {"15 V, a division more before the tick above", 8.5, 8050, k15V, Mistake::OneDivisionOff},
        // 1.11 V: ten times is also a division more.
        {"300 V, ten times before a division more", 11.1, 1110, k300V, Mistake::FactorOff, 0, 10},

        // The ammeter's needle at 16.7 divisions on every terminal: 16.7 mA, 167 mA, 1.67 A.
        {"500 mA, printed number misread a little", 1.69, 16700, k500mA, Mistake::PrintedNumber, 0,
         1, kA},
        {"500 mA, 50 mA's reading", 16.7, 16700, k500mA, Mistake::OtherTerminal, k50mA, 1, kA},
        {"500 mA, ten times", 1670, 16700, k500mA, Mistake::FactorOff, 0, 10, kA},
        {"500 mA, read in amperes", 0.167, 16700, k500mA, Mistake::UnitSlip, 0, 0.001, kA},
        {"500 mA, 170 mA read in amperes", 0.17, 17000, k500mA, Mistake::UnitSlip, 0, 0.001, kA},
        {"500 mA, a division more", 177, 16700, k500mA, Mistake::OneDivisionOff, 0, 1, kA},
        {"500 mA, the tick below", 160, 16700, k500mA, Mistake::NoEstimate, 0, 1, kA},
        {"500 mA, nothing that fits", 300, 16700, k500mA, Mistake::None, 0, 1, kA},
        {"50 mA, printed number", 1.67, 1670, k50mA, Mistake::PrintedNumber, 0, 1, kA},
        {"50 mA, a hundred times", 1670, 1670, k50mA, Mistake::FactorOff, 0, 100, kA},
        {"50 mA, read in amperes", 0.0167, 1670, k50mA, Mistake::UnitSlip, 0, 0.001, kA},
        {"50 mA, a division less", 15.7, 1670, k50mA, Mistake::OneDivisionOff, 0, 1, kA},
        {"5 A, 500 mA's reading", 167, 167000, k5A, Mistake::OtherTerminal, k500mA, 1, kA},
        {"5 A, read in milliamperes", 1670, 167000, k5A, Mistake::UnitSlip, 0, 1000, kA},
        {"5 A, 1.7 A read in milliamperes", 1700, 170000, k5A, Mistake::UnitSlip, 0, 1000, kA},
        {"5 A, the tick above", 1.7, 167000, k5A, Mistake::NoEstimate, 0, 1, kA},
        // The printed number of 5 A is its reading: no such mistake there.
        {"5 A, a tenth", 0.167, 167000, k5A, Mistake::FactorOff, 0, 0.1, kA},
        // Where two kinds fit, the first in order names the mistake.
        {"500 mA, printed number before 5 A's reading", 1.67, 16700, k500mA, Mistake::PrintedNumber,
         0, 1, kA},
        {"5 A, 50 mA's reading before ten times", 16.7, 167000, k5A, Mistake::OtherTerminal, k50mA,
         1, kA},
        // 10 mA, one division of 500 mA: in amperes, 0.01 is also about zero, a division less.
        {"500 mA, amperes before a division less", 0.01, 1000, k500mA, Mistake::UnitSlip, 0, 0.001,
         kA},
    };
    for (const Row& r : rows) {
        QTest::newRow(r.name) << r.entry << r.voltage << r.range_no << r.kind << r.other << r.factor
                              << r.instrument;
    }
}

void TestMarking::diagnose() {
    QFETCH(double, entry);
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(Mistake, kind);
    QFETCH(int, other);
    QFETCH(double, factor);
    QFETCH(const Instrument*, instrument);
    QCOMPARE(practice::mark(*instrument, entry, voltage, range_no), Mark::Wrong);
    const Diagnosis d = practice::diagnose(*instrument, entry, voltage, range_no);
    QCOMPARE(d.kind, kind);
    QCOMPARE(d.other_range_no, other);
    QCOMPARE(d.factor, factor);
}

void TestMarking::explanation_names_terminals_and_factors_data() {
    QTest::addColumn<Diagnosis>("diagnosis");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QStringList>("parts");  // in this order
    QTest::addColumn<const Instrument*>("instrument");

    QTest::newRow("printed number on 15 V") << Diagnosis{Mistake::PrintedNumber} << k15V
                                            << QStringList{u"１５Ｖ端子"_qs, u"5倍"_qs} << kV;
    QTest::newRow("printed number on 300 V") << Diagnosis{Mistake::PrintedNumber} << k300V
                                             << QStringList{u"３００Ｖ端子"_qs, u"100倍"_qs} << kV;
    QTest::newRow("3 V's reading on 15 V")
        << Diagnosis{Mistake::OtherTerminal, k3V} << k15V
        << QStringList{u"それは３Ｖ端子"_qs, u"いまは１５Ｖ端子"_qs} << kV;
    QTest::newRow("15 V's reading on 300 V")
        << Diagnosis{Mistake::OtherTerminal, k15V} << k300V
        << QStringList{u"それは１５Ｖ端子"_qs, u"いまは３００Ｖ端子"_qs} << kV;
    QTest::newRow("ten times") << Diagnosis{Mistake::FactorOff, 0, 10} << k3V
                               << QStringList{u"1つ"_qs, u"、10倍"_qs, u"1目盛り"_qs} << kV;
    QTest::newRow("a hundred times") << Diagnosis{Mistake::FactorOff, 0, 100} << k3V
                                     << QStringList{u"2つ"_qs, u"、100倍"_qs} << kV;
    QTest::newRow("a tenth") << Diagnosis{Mistake::FactorOff, 0, 0.1} << k3V
                             << QStringList{u"1つ"_qs, u"、10分の1"_qs} << kV;
    QTest::newRow("a hundredth") << Diagnosis{Mistake::FactorOff, 0, 0.01} << k3V
                                 << QStringList{u"2つ"_qs, u"、100分の1"_qs} << kV;
    QTest::newRow("printed number on 500 mA") << Diagnosis{Mistake::PrintedNumber} << k500mA
                                              << QStringList{u"500mA端子"_qs, u"100倍"_qs} << kA;
    QTest::newRow("printed number on 50 mA") << Diagnosis{Mistake::PrintedNumber} << k50mA
                                             << QStringList{u"50mA端子"_qs, u"10倍"_qs} << kA;
    QTest::newRow("5 A's reading on 500 mA")
        << Diagnosis{Mistake::OtherTerminal, k5A} << k500mA
        << QStringList{u"それは5A端子"_qs, u"いまは500mA端子"_qs} << kA;
    QTest::newRow("amperes on 500 mA")
        << Diagnosis{Mistake::UnitSlip, 0, 0.001} << k500mA
        << QStringList{u"mAとA"_qs, u"1A＝1000mA"_qs, u"500mA端子の読みはmAで"_qs} << kA;
    QTest::newRow("milliamperes on 5 A") << Diagnosis{Mistake::UnitSlip, 0, 1000} << k5A
                                         << QStringList{u"mAとA"_qs, u"5A端子の読みはAで"_qs} << kA;
}

void TestMarking::explanation_names_terminals_and_factors() {
    QFETCH(Diagnosis, diagnosis);
    QFETCH(int, range_no);
    QFETCH(QStringList, parts);
    QFETCH(const Instrument*, instrument);
    const QString line = practice::explanation(*instrument, diagnosis, range_no);
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = line.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + u" in "_qs + line));
        from = at + part.size();
    }
}

// A summary that gave two kinds one name, or a kind no words, would hide what the pupil did.
void TestMarking::every_kind_has_its_own_words() {
    std::set<QString> names, explanations;
    for (int k = 0; k < practice::kMistakeKinds; ++k) {
        const Diagnosis d{static_cast<Mistake>(k), k3V, 10};
        names.insert(practice::mistake_name(d.kind));
        explanations.insert(practice::explanation(meter::kVoltmeter, d, k15V));
    }
    QCOMPARE(names.size(), std::size_t{practice::kMistakeKinds});
    QCOMPARE(explanations.size(), std::size_t{practice::kMistakeKinds});
    QVERIFY(!names.count(QString()) && !explanations.count(QString()));
    QCOMPARE(practice::mistake_name(Mistake::None), u"そのほか"_qs);
}

void TestMarking::fair_hint_names_the_best_terminal() {
    QVERIFY(practice::fair_hint(meter::kVoltmeter, k3V).contains(u"でも３Ｖ端子"_qs));
    QVERIFY(practice::fair_hint(meter::kVoltmeter, k15V).contains(u"でも１５Ｖ端子"_qs));
    QVERIFY(practice::fair_hint(meter::kAmmeter, k50mA).contains(u"でも50mA端子"_qs));
}

void TestMarking::work_reading_data() {
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<double>("reading");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<const Instrument*>("instrument");

    QTest::newRow("15 V, between ticks")
        << Quanta{8350} << k15V << 16 << 17 << 7 << 8.35
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.0V と 8.5V の間"_qs, u"間を10に分けて7つ分 → 8.35V"_qs}
        << kV;
    QTest::newRow("15 V, on a tick")
        << Quanta{8500} << k15V << 17 << 17 << 0 << 8.5
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.5V の目盛りの上"_qs, u"目盛りの上なので → 8.50V"_qs}
        << kV;
    QTest::newRow("15 V, half a tenth rounds up")
        << Quanta{8375} << k15V << 16 << 17 << 8 << 8.4
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.0V と 8.5V の間"_qs, u"間を10に分けて8つ分 → 8.40V"_qs}
        << kV;
    QTest::newRow("3 V, between ticks")
        << Quanta{1670} << k3V << 16 << 17 << 7 << 1.67
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 1.6V と 1.7V の間"_qs, u"間を10に分けて7つ分 → 1.67V"_qs}
        << kV;
    QTest::newRow("3 V, near zero")
        << Quanta{7} << k3V << 0 << 1 << 1 << 0.01
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 0.0V と 0.1V の間"_qs, u"間を10に分けて1つ分 → 0.01V"_qs}
        << kV;
    QTest::newRow("3 V, closer to zero than a tenth")
        << Quanta{4} << k3V << 0 << 0 << 0 << 0.0
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 0.0V の目盛りの上"_qs, u"目盛りの上なので → 0.00V"_qs}
        << kV;
    QTest::newRow("3 V, rounds up to full scale")
        << Quanta{2996} << k3V << 30 << 30 << 0 << 3.0
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 3.0V の目盛りの上"_qs, u"目盛りの上なので → 3.00V"_qs}
        << kV;
    QTest::newRow("300 V, between ticks")
        << Quanta{167000} << k300V << 16 << 17 << 7 << 167.0
        << QStringList{u"３００Ｖ端子：目盛りの3が300V"_qs, u"1目盛り＝300V÷30＝10V"_qs,
                       u"針は 160V と 170V の間"_qs, u"間を10に分けて7つ分 → 167V"_qs}
        << kV;
    QTest::newRow("300 V, full scale")
        << Quanta{300000} << k300V << 30 << 30 << 0 << 300.0
        << QStringList{u"３００Ｖ端子：目盛りの3が300V"_qs, u"1目盛り＝300V÷30＝10V"_qs,
                       u"針は 300V の目盛りの上"_qs, u"目盛りの上なので → 300V"_qs}
        << kV;
    // 1.234 V: 2.468 divisions of 15 V, 0.1234 of 300 V.
    QTest::newRow("15 V, where 3 V is best")
        << Quanta{1234} << k15V << 2 << 3 << 5 << 1.25
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 1.0V と 1.5V の間"_qs, u"間を10に分けて5つ分 → 1.25V"_qs}
        << kV;
    QTest::newRow("300 V, where 3 V is best")
        << Quanta{1234} << k300V << 0 << 1 << 1 << 1.0
        << QStringList{u"３００Ｖ端子：目盛りの3が300V"_qs, u"1目盛り＝300V÷30＝10V"_qs,
                       u"針は 0V と 10V の間"_qs, u"間を10に分けて1つ分 → 1V"_qs}
        << kV;
    QTest::newRow("500 mA, between ticks")
        << Quanta{16700} << k500mA << 16 << 17 << 7 << 167.0
        << QStringList{u"500mA端子：目盛りの5が500mA"_qs, u"1目盛り＝500mA÷50＝10mA"_qs,
                       u"針は 160mA と 170mA の間"_qs, u"間を10に分けて7つ分 → 167mA"_qs}
        << kA;
    QTest::newRow("50 mA, between ticks")
        << Quanta{1670} << k50mA << 16 << 17 << 7 << 16.7
        << QStringList{u"50mA端子：目盛りの5が50mA"_qs, u"1目盛り＝50mA÷50＝1mA"_qs,
                       u"針は 16mA と 17mA の間"_qs, u"間を10に分けて7つ分 → 16.7mA"_qs}
        << kA;
    QTest::newRow("5 A, on a tick")
        << Quanta{170000} << k5A << 17 << 17 << 0 << 1.7
        << QStringList{u"5A端子：目盛りの5が5A"_qs, u"1目盛り＝5A÷50＝0.1A"_qs,
                       u"針は 1.7A の目盛りの上"_qs, u"目盛りの上なので → 1.70A"_qs}
        << kA;
    QTest::newRow("5 A, full scale")
        << Quanta{500000} << k5A << 50 << 50 << 0 << 5.0
        << QStringList{u"5A端子：目盛りの5が5A"_qs, u"1目盛り＝5A÷50＝0.1A"_qs,
                       u"針は 5.0A の目盛りの上"_qs, u"目盛りの上なので → 5.00A"_qs}
        << kA;
}

void TestMarking::work_reading() {
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, tenths);
    QFETCH(double, reading);
    QFETCH(QStringList, lines);
    QFETCH(const Instrument*, instrument);
    const reading::WorkedReading w = reading::work_reading(*instrument, voltage, range_no);
    QCOMPARE(w.lower_tick, lower);
    QCOMPARE(w.upper_tick, upper);
    QCOMPARE(w.tenths, tenths);
    QCOMPARE(w.reading, reading);
    QCOMPARE(QStringList(w.lines.begin(), w.lines.end()), lines);
    // What the pupil is shown as the reading is right, on any terminal that reads it.
    QVERIFY(practice::reads(*instrument, w.reading, voltage, range_no));
}

QTEST_GUILESS_MAIN(TestMarking)
#include "tst_marking.moc"
