#include <QTest>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "meter/geometry.h"
#include "meter/range_table.h"
#include "platform/random_source.h"
#include "practice/rules.h"

using practice::Diagnosis;
using practice::Mark;
using practice::Mistake;
using practice::Quanta;

Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(Mistake)
Q_DECLARE_METATYPE(Diagnosis)

// The practice's rules without a window: where a voltage puts the needle on each terminal, which
// entries read it, how a wrong one is named and how the reading is worked out, and the draw of
// the hidden voltages.
class TestPracticeRules : public QObject {
    Q_OBJECT

private slots:
    void quanta_come_from_the_table_data();
    void quanta_come_from_the_table();
    void best_terminal_data();
    void best_terminal();
    void deflection_data();
    void deflection();
    void read_entry_data();
    void read_entry();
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
    void format_reading_data();
    void format_reading();
    void draw_voltage_at_the_edges_data();
    void draw_voltage_at_the_edges();
    void draw_voltage_spreads_over_every_terminal();
    void values_drawing_draw_every_voltage_again();
};

namespace {

constexpr int k300V = 1;
constexpr int k15V = 2;
constexpr int k3V = 3;

// Hands out the draws of a seeded engine the way the clock's source does, 24 bits a draw.
class SeededRandom : public platform::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    void randomize() override {}
    float next() override { return static_cast<float>(engine_() >> 8) * (1.0f / (1 << 24)); }

private:
    std::mt19937 engine_;
};

const float kJustUnderOne = std::nextafter(1.0f, 0.0f);

}  // namespace

void TestPracticeRules::quanta_come_from_the_table_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<Quanta>("division");
    QTest::newRow("300 V") << k300V << Quanta{10000};
    QTest::newRow("15 V") << k15V << Quanta{500};
    QTest::newRow("3 V") << k3V << Quanta{100};
}

void TestPracticeRules::quanta_come_from_the_table() {
    QFETCH(int, range_no);
    QFETCH(Quanta, division);
    QCOMPARE(practice::quantum(meter::kVoltmeter), 0.001);
    QCOMPARE(practice::division_quanta(meter::kVoltmeter, range_no), division);
    QCOMPARE(practice::in_unit(meter::kVoltmeter, division, range_no), meter::range(range_no).step);
}

void TestPracticeRules::best_terminal_data() {
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("best");
    QTest::newRow("the least voltage") << Quanta{1} << k3V;
    QTest::newRow("3 V exactly") << Quanta{3000} << k3V;
    QTest::newRow("just over 3 V") << Quanta{3001} << k15V;
    QTest::newRow("15 V exactly") << Quanta{15000} << k15V;
    QTest::newRow("just over 15 V") << Quanta{15001} << k300V;
    QTest::newRow("300 V exactly") << Quanta{300000} << k300V;
    QTest::newRow("beyond every terminal") << Quanta{300001} << 0;
}

void TestPracticeRules::best_terminal() {
    QFETCH(Quanta, voltage);
    QFETCH(int, best);
    QCOMPARE(practice::best_terminal(meter::kVoltmeter, voltage), best);
}

void TestPracticeRules::deflection_data() {
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<double>("divisions");
    QTest::addColumn<bool>("over");
    QTest::addColumn<double>("position");

    QTest::newRow("15 V, between ticks") << Quanta{8350} << k15V << 16.7 << false << 14.3;
    QTest::newRow("15 V, full scale") << Quanta{15000} << k15V << 30.0 << false << 1.0;
    QTest::newRow("15 V, just past full scale")
        << Quanta{15005} << k15V << 30.01 << true << meter::kStopPosition;
    QTest::newRow("3 V, full scale") << Quanta{3000} << k3V << 30.0 << false << 1.0;
    QTest::newRow("3 V, just past full scale")
        << Quanta{3001} << k3V << 30.01 << true << meter::kStopPosition;
    QTest::newRow("3 V, far past full scale")
        << Quanta{300000} << k3V << 3000.0 << true << meter::kStopPosition;
    QTest::newRow("3 V, near zero") << Quanta{1} << k3V << 0.01 << false << 30.99;
    QTest::newRow("300 V, a hundredth of a division")
        << Quanta{100} << k300V << 0.01 << false << 30.99;
    QTest::newRow("300 V, on a tick") << Quanta{170000} << k300V << 17.0 << false << 14.0;
    QTest::newRow("300 V, full scale") << Quanta{300000} << k300V << 30.0 << false << 1.0;
    QTest::newRow("300 V, just past full scale")
        << Quanta{300001} << k300V << 30.0001 << true << meter::kStopPosition;
}

void TestPracticeRules::deflection() {
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(double, divisions);
    QFETCH(bool, over);
    QFETCH(double, position);
    const practice::Deflection d = practice::deflection(meter::kVoltmeter, voltage, range_no);
    QCOMPARE(d.divisions, divisions);
    QCOMPARE(d.over, over);
    QCOMPARE(practice::needle_position(meter::kVoltmeter, d), position);
}

void TestPracticeRules::read_entry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("the keypad's blanks") << " 8. 3 5" << true << 8.35;
    QTest::newRow("a whole number") << "170" << true << 170.0;
    QTest::newRow("zero") << " 0" << true << 0.0;
    QTest::newRow("a point and a digit") << ". 5" << true << 0.5;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("a point only") << " ." << false << 0.0;
    QTest::newRow("full-width digits") << "８．３５" << false << 0.0;
    QTest::newRow("too large to hold") << "1e999" << false << 0.0;
    QTest::newRow("digits past the number") << "8.3x5" << true << 8.3;
}

void TestPracticeRules::read_entry() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    const std::optional<double> entry = practice::read_entry(text);
    QCOMPARE(entry.has_value(), number);
    if (number) QCOMPARE(*entry, value);
}

void TestPracticeRules::reads_within_a_fifth_of_a_division_data() {
    QTest::addColumn<double>("entry");
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<bool>("reads");

    struct Row {
        const char* name;
        double entry;
        Quanta voltage;
        int range_no;
        bool reads;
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
    };
    for (const Row& r : rows) {
        QTest::newRow(r.name) << r.entry << r.voltage << r.range_no << r.reads;
    }
}

void TestPracticeRules::reads_within_a_fifth_of_a_division() {
    QFETCH(double, entry);
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(bool, reads);
    QCOMPARE(practice::reads(meter::kVoltmeter, entry, voltage, range_no), reads);
}

void TestPracticeRules::mark_data() {
    QTest::addColumn<double>("entry");
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<Mark>("mark");

    QTest::newRow("15 V is best for 8.35 V") << 8.35 << Quanta{8350} << k15V << Mark::Right;
    QTest::newRow("300 V reads 8.35 V coarsely") << 8.0 << Quanta{8350} << k300V << Mark::Fair;
    QTest::newRow("300 V, the finer reading also fair")
        << 8.35 << Quanta{8350} << k300V << Mark::Fair;
    QTest::newRow("3 V is driven off the scale") << 8.35 << Quanta{8350} << k3V << Mark::Wrong;
    QTest::newRow("15 V, wrong") << 8.6 << Quanta{8350} << k15V << Mark::Wrong;
    QTest::newRow("3 V best at its full scale") << 3.0 << Quanta{3000} << k3V << Mark::Right;
    QTest::newRow("15 V only fair at 3 V") << 3.0 << Quanta{3000} << k15V << Mark::Fair;
    QTest::newRow("15 V best just past 3 V") << 3.005 << Quanta{3005} << k15V << Mark::Right;
    QTest::newRow("300 V best at 300 V") << 300.0 << Quanta{300000} << k300V << Mark::Right;
    QTest::newRow("300 V only fair at 15 V") << 15.0 << Quanta{15000} << k300V << Mark::Fair;
    QTest::newRow("3 V at its full scale, tolerance kept")
        << 2.98 << Quanta{3000} << k3V << Mark::Right;
    // Within the tolerance of the full scale, but the needle stands at its stop.
    QTest::newRow("3 V just past full scale") << 3.0 << Quanta{3001} << k3V << Mark::Wrong;
}

void TestPracticeRules::mark() {
    QFETCH(double, entry);
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(Mark, mark);
    QCOMPARE(practice::mark(meter::kVoltmeter, entry, voltage, range_no), mark);
}

void TestPracticeRules::diagnose_data() {
    QTest::addColumn<double>("entry");
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<Mistake>("kind");
    QTest::addColumn<int>("other");
    QTest::addColumn<double>("factor");

    struct Row {
        const char* name;
        double entry;
        Quanta voltage;
        int range_no;
        Mistake kind;
        int other = 0;
        double factor = 1;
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
    };
    for (const Row& r : rows) {
        QTest::newRow(r.name) << r.entry << r.voltage << r.range_no << r.kind << r.other
                              << r.factor;
    }
}

void TestPracticeRules::diagnose() {
    QFETCH(double, entry);
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(Mistake, kind);
    QFETCH(int, other);
    QFETCH(double, factor);
    QCOMPARE(practice::mark(meter::kVoltmeter, entry, voltage, range_no), Mark::Wrong);
    const Diagnosis d = practice::diagnose(meter::kVoltmeter, entry, voltage, range_no);
    QCOMPARE(d.kind, kind);
    QCOMPARE(d.other_range_no, other);
    QCOMPARE(d.factor, factor);
}

void TestPracticeRules::explanation_names_terminals_and_factors_data() {
    QTest::addColumn<Diagnosis>("diagnosis");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QStringList>("parts");  // in this order

    QTest::newRow("printed number on 15 V")
        << Diagnosis{Mistake::PrintedNumber} << k15V << QStringList{u"１５Ｖ端子"_qs, u"5倍"_qs};
    QTest::newRow("printed number on 300 V") << Diagnosis{Mistake::PrintedNumber} << k300V
                                             << QStringList{u"３００Ｖ端子"_qs, u"100倍"_qs};
    QTest::newRow("3 V's reading on 15 V")
        << Diagnosis{Mistake::OtherTerminal, k3V} << k15V
        << QStringList{u"それは３Ｖ端子"_qs, u"いまは１５Ｖ端子"_qs};
    QTest::newRow("15 V's reading on 300 V")
        << Diagnosis{Mistake::OtherTerminal, k15V} << k300V
        << QStringList{u"それは１５Ｖ端子"_qs, u"いまは３００Ｖ端子"_qs};
    QTest::newRow("ten times") << Diagnosis{Mistake::FactorOff, 0, 10} << k3V
                               << QStringList{u"1つ"_qs, u"、10倍"_qs, u"1目盛り"_qs};
    QTest::newRow("a hundred times")
        << Diagnosis{Mistake::FactorOff, 0, 100} << k3V << QStringList{u"2つ"_qs, u"、100倍"_qs};
    QTest::newRow("a tenth") << Diagnosis{Mistake::FactorOff, 0, 0.1} << k3V
                             << QStringList{u"1つ"_qs, u"、10分の1"_qs};
    QTest::newRow("a hundredth") << Diagnosis{Mistake::FactorOff, 0, 0.01} << k3V
                                 << QStringList{u"2つ"_qs, u"、100分の1"_qs};
}

void TestPracticeRules::explanation_names_terminals_and_factors() {
    QFETCH(Diagnosis, diagnosis);
    QFETCH(int, range_no);
    QFETCH(QStringList, parts);
    const QString line = practice::explanation(meter::kVoltmeter, diagnosis, range_no);
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = line.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + u" in "_qs + line));
        from = at + part.size();
    }
}

// A summary that gave two kinds one name, or a kind no words, would hide what the pupil did.
void TestPracticeRules::every_kind_has_its_own_words() {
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

void TestPracticeRules::fair_hint_names_the_best_terminal() {
    QVERIFY(practice::fair_hint(meter::kVoltmeter, k3V).contains(u"でも３Ｖ端子"_qs));
    QVERIFY(practice::fair_hint(meter::kVoltmeter, k15V).contains(u"でも１５Ｖ端子"_qs));
}

void TestPracticeRules::work_reading_data() {
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<double>("reading");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("15 V, between ticks")
        << Quanta{8350} << k15V << 16 << 17 << 7 << 8.35
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.0V と 8.5V の間"_qs, u"間を10に分けて7つ分 → 8.35V"_qs};
    QTest::newRow("15 V, on a tick")
        << Quanta{8500} << k15V << 17 << 17 << 0 << 8.5
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.5V の目盛りの上"_qs, u"目盛りの上なので → 8.50V"_qs};
    QTest::newRow("15 V, half a tenth rounds up")
        << Quanta{8375} << k15V << 16 << 17 << 8 << 8.4
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.0V と 8.5V の間"_qs, u"間を10に分けて8つ分 → 8.40V"_qs};
    QTest::newRow("3 V, between ticks")
        << Quanta{1670} << k3V << 16 << 17 << 7 << 1.67
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 1.6V と 1.7V の間"_qs, u"間を10に分けて7つ分 → 1.67V"_qs};
    QTest::newRow("3 V, near zero")
        << Quanta{7} << k3V << 0 << 1 << 1 << 0.01
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 0.0V と 0.1V の間"_qs, u"間を10に分けて1つ分 → 0.01V"_qs};
    QTest::newRow("3 V, closer to zero than a tenth")
        << Quanta{4} << k3V << 0 << 0 << 0 << 0.0
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 0.0V の目盛りの上"_qs, u"目盛りの上なので → 0.00V"_qs};
    QTest::newRow("3 V, rounds up to full scale")
        << Quanta{2996} << k3V << 30 << 30 << 0 << 3.0
        << QStringList{u"３Ｖ端子：目盛りの3が3V"_qs, u"1目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 3.0V の目盛りの上"_qs, u"目盛りの上なので → 3.00V"_qs};
    QTest::newRow("300 V, between ticks")
        << Quanta{167000} << k300V << 16 << 17 << 7 << 167.0
        << QStringList{u"３００Ｖ端子：目盛りの3が300V"_qs, u"1目盛り＝300V÷30＝10V"_qs,
                       u"針は 160V と 170V の間"_qs, u"間を10に分けて7つ分 → 167V"_qs};
    QTest::newRow("300 V, full scale")
        << Quanta{300000} << k300V << 30 << 30 << 0 << 300.0
        << QStringList{u"３００Ｖ端子：目盛りの3が300V"_qs, u"1目盛り＝300V÷30＝10V"_qs,
                       u"針は 300V の目盛りの上"_qs, u"目盛りの上なので → 300V"_qs};
    // 1.234 V: 2.468 divisions of 15 V, 0.1234 of 300 V.
    QTest::newRow("15 V, where 3 V is best")
        << Quanta{1234} << k15V << 2 << 3 << 5 << 1.25
        << QStringList{u"１５Ｖ端子：目盛りの3が15V"_qs, u"1目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 1.0V と 1.5V の間"_qs, u"間を10に分けて5つ分 → 1.25V"_qs};
    QTest::newRow("300 V, where 3 V is best")
        << Quanta{1234} << k300V << 0 << 1 << 1 << 1.0
        << QStringList{u"３００Ｖ端子：目盛りの3が300V"_qs, u"1目盛り＝300V÷30＝10V"_qs,
                       u"針は 0V と 10V の間"_qs, u"間を10に分けて1つ分 → 1V"_qs};
}

void TestPracticeRules::work_reading() {
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, tenths);
    QFETCH(double, reading);
    QFETCH(QStringList, lines);
    const practice::WorkedReading w = practice::work_reading(meter::kVoltmeter, voltage, range_no);
    QCOMPARE(w.lower_tick, lower);
    QCOMPARE(w.upper_tick, upper);
    QCOMPARE(w.tenths, tenths);
    QCOMPARE(w.reading, reading);
    QCOMPARE(QStringList(w.lines.begin(), w.lines.end()), lines);
    // What the pupil is shown as the reading is right, on any terminal that reads it.
    QVERIFY(practice::reads(meter::kVoltmeter, w.reading, voltage, range_no));
}

void TestPracticeRules::format_reading_data() {
    QTest::addColumn<double>("volts");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("text");
    QTest::newRow("15 V, hundredths") << 8.35 << k15V << "8.35";
    QTest::newRow("15 V, a whole tenth") << 8.5 << k15V << "8.50";
    QTest::newRow("15 V, full scale") << 15.0 << k15V << "15.00";
    QTest::newRow("3 V, a trailing zero") << 1.7 << k3V << "1.70";
    QTest::newRow("3 V, zero") << 0.0 << k3V << "0.00";
    QTest::newRow("3 V, a hundredth") << 0.01 << k3V << "0.01";
    QTest::newRow("300 V, whole volts") << 170.0 << k300V << "170";
    QTest::newRow("300 V, one volt") << 1.0 << k300V << "1";
    QTest::newRow("300 V, full scale") << 300.0 << k300V << "300";
}

void TestPracticeRules::format_reading() {
    QFETCH(double, volts);
    QFETCH(int, range_no);
    QFETCH(QString, text);
    QCOMPARE(practice::format_reading(meter::kVoltmeter, volts, range_no), text);
}

void TestPracticeRules::draw_voltage_at_the_edges_data() {
    QTest::addColumn<float>("terminal_draw");
    QTest::addColumn<float>("voltage_draw");
    QTest::addColumn<Quanta>("voltage");

    // The first draw picks the row of the range table, the second the voltage within it.
    QTest::newRow("300 V, lowest") << 0.0f << 0.0f << Quanta{15100};
    QTest::newRow("300 V, full scale") << 0.0f << kJustUnderOne << Quanta{300000};
    QTest::newRow("15 V, lowest") << 0.5f << 0.0f << Quanta{3005};
    QTest::newRow("15 V, full scale") << 0.5f << kJustUnderOne << Quanta{15000};
    QTest::newRow("3 V, lowest") << kJustUnderOne << 0.0f << Quanta{1};
    QTest::newRow("3 V, full scale") << kJustUnderOne << kJustUnderOne << Quanta{3000};
    QTest::newRow("a draw of 1 is held to the last") << 1.0f << 1.0f << Quanta{3000};
    QTest::newRow("a draw below 0 is held to the first") << -0.5f << -0.5f << Quanta{15100};
}

void TestPracticeRules::draw_voltage_at_the_edges() {
    QFETCH(float, terminal_draw);
    QFETCH(float, voltage_draw);
    QFETCH(Quanta, voltage);
    platform::ScriptedRandom random({terminal_draw, voltage_draw});
    QCOMPARE(practice::draw_voltage(meter::kVoltmeter, random), voltage);
}

// Every voltage a question can draw, drawn again from the numbers said to draw it; the tests and
// the pictures that script their questions rely on it.
void TestPracticeRules::values_drawing_draw_every_voltage_again() {
    const struct {
        Quanta lower, full, step;
    } intervals[] = {{15000, 300000, 100}, {3000, 15000, 5}, {0, 3000, 1}};
    for (const auto& in : intervals) {
        for (Quanta v = in.lower + in.step; v <= in.full; v += in.step) {
            const std::array<float, 2> values = practice::values_drawing(meter::kVoltmeter, v);
            platform::ScriptedRandom random({values[0], values[1]});
            const Quanta drawn = practice::draw_voltage(meter::kVoltmeter, random);
            if (drawn != v) QFAIL(qPrintable(u"%1 drawn as %2"_qs.arg(v).arg(drawn)));
        }
    }
}

// Each terminal is the best a third of the time, and its voltages spread evenly over its own
// interval in hundredths of its division.
void TestPracticeRules::draw_voltage_spreads_over_every_terminal() {
    struct Interval {
        int range_no;
        Quanta lower, full, step;
        int count = 0;
        double position_sum = 0;  // where in the interval, 0 to 1
    };
    Interval intervals[] = {{k300V, 15000, 300000, 100}, {k15V, 3000, 15000, 5}, {k3V, 0, 3000, 1}};
    constexpr int kDraws = 30000;
    SeededRandom random(20240601);
    for (int i = 0; i < kDraws; ++i) {
        const Quanta v = practice::draw_voltage(meter::kVoltmeter, random);
        const int best = practice::best_terminal(meter::kVoltmeter, v);
        QVERIFY2(best != 0, qPrintable(QString::number(v)));
        Interval& in = intervals[best - 1];
        QCOMPARE(in.range_no, best);
        QVERIFY(v > in.lower && v <= in.full);
        QCOMPARE((v - in.lower) % in.step, Quanta{0});
        ++in.count;
        in.position_sum +=
            static_cast<double>(v - in.lower) / static_cast<double>(in.full - in.lower);
    }
    // Both bounds lie beyond six standard deviations of a fair draw.
    for (const Interval& in : intervals) {
        QVERIFY2(std::abs(in.count - kDraws / 3) < 500, qPrintable(QString::number(in.count)));
        const double mean = in.position_sum / in.count;
        QVERIFY2(std::abs(mean - 0.5) < 0.02, qPrintable(QString::number(mean)));
    }
}

QTEST_GUILESS_MAIN(TestPracticeRules)
#include "tst_practice_rules.moc"
