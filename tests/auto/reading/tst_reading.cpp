/*
 * Checks the arithmetic of reading a meter, with quantities held as whole numbers of quanta so
 * that range limits and rounding can be tested exactly. Data tables take a quantity through the
 * stages in turn: the best terminal, the deflection in divisions, the needle position, the reading
 * rounded to a tenth of a division, its text and the accepted range around it. The last tests go
 * the other way and draw quantities from random numbers, scripted ones for the edges and the
 * inverse, seeded ones for the spread. The expected values rest on the range table, so a change to
 * a scale there has to be followed here.
 */
#include <QTest>
#include <array>
#include <cmath>
#include <optional>
#include <random>

#include "controls/ruby.h"
#include "meter/geometry.h"
#include "meter/range_table.h"
#include "platform/random_source.h"
#include "range_numbers.h"
#include "reading/reading.h"

using meter::Instrument;
using reading::Quanta;

// A quantity on a terminal without a window: where a voltage puts the needle on each terminal,
// the number an entry states, how the reading is worked out and written, and the draw of the
// hidden voltages.
class TestReading : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the slot it is named after, to supply its rows.
    // The last two tests have no such slot and run once, looping over their own intervals.
    void quanta_come_from_the_table_data();
    void quanta_come_from_the_table();
    void best_terminal_data();
    void best_terminal();
    void deflection_data();
    void deflection();
    void read_entry_data();
    void read_entry();
    void format_reading_data();
    void format_reading();
    void accepted_data();
    void accepted();
    void work_reading_data();
    void work_reading();
    void draw_quantity_at_the_edges_data();
    void draw_quantity_at_the_edges();
    void draw_quantity_spreads_over_every_terminal();
    void values_drawing_draw_every_voltage_again();
};

namespace {

// Hands out the draws of a seeded engine the way the clock's source does, 24 bits a draw.
class SeededRandom : public platform::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    // Does nothing, so a call to it cannot disturb the sequence fixed by the seed.
    void randomize() override {}
    // The engine gives 32 bits; dropping 8 leaves 24, which a float holds exactly. The result runs
    // from 0 to (2^24 - 1) / 2^24 and so never reaches 1.
    float next() override { return static_cast<float>(engine_() >> 8) * (1.0f / (1 << 24)); }

private:
    std::mt19937 engine_;
};

// The largest float below 1, which is also the largest draw SeededRandom can give. It tests the
// upper end of an interval without relying on the handling of a draw of 1.
const float kJustUnderOne = std::nextafter(1.0f, 0.0f);

}  // namespace

// The quantum is a hundredth of the finest division on the instrument, shared by all its
// terminals. On the voltmeter the finest is 0.1 V, giving 0.001 V, so a 10 V division is 10000
// quanta.
void TestReading::quanta_come_from_the_table_data() {
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<double>("quantum");
    QTest::addColumn<Quanta>("division");
    QTest::addColumn<double>("step");  // in the range's unit
    QTest::newRow("300 V") << kV << k300V << 0.001 << Quanta{10000} << 10.0;
    QTest::newRow("15 V") << kV << k15V << 0.001 << Quanta{500} << 0.5;
    QTest::newRow("3 V") << kV << k3V << 0.001 << Quanta{100} << 0.1;
    // The finest division, 1 mA, makes the quantum: a hundredth of a milliampere.
    QTest::newRow("5 A") << kA << k5A << 0.00001 << Quanta{10000} << 0.1;
    // The quantum is in amperes but the step is in the terminal's own unit: 1000 quanta of 0.00001
    // A are 0.01 A, stated as 10 mA.
    QTest::newRow("500 mA") << kA << k500mA << 0.00001 << Quanta{1000} << 10.0;
    QTest::newRow("50 mA") << kA << k50mA << 0.00001 << Quanta{100} << 1.0;
}

void TestReading::quanta_come_from_the_table() {
    QFETCH(const Instrument*, instrument);
    QFETCH(int, range_no);
    QFETCH(double, quantum);
    QFETCH(Quanta, division);
    QFETCH(double, step);
    QCOMPARE(reading::quantum(*instrument), quantum);
    QCOMPARE(reading::division_quanta(*instrument, range_no), division);
    QCOMPARE(reading::in_unit(*instrument, division, range_no), step);
}

// The best terminal is the smallest one whose full scale still holds the quantity. Full scale
// itself counts as held, so each limit is tested together with the next quantum above it, and 0
// means that no terminal is large enough.
void TestReading::best_terminal_data() {
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("best");
    QTest::addColumn<const Instrument*>("instrument");
    QTest::newRow("the least voltage") << Quanta{1} << k3V << kV;
    QTest::newRow("3 V exactly") << Quanta{3000} << k3V << kV;
    QTest::newRow("just over 3 V") << Quanta{3001} << k15V << kV;
    QTest::newRow("15 V exactly") << Quanta{15000} << k15V << kV;
    QTest::newRow("just over 15 V") << Quanta{15001} << k300V << kV;
    QTest::newRow("300 V exactly") << Quanta{300000} << k300V << kV;
    QTest::newRow("beyond every terminal") << Quanta{300001} << 0 << kV;
    QTest::newRow("the least current") << Quanta{1} << k50mA << kA;
    // Ammeter quanta are hundredths of a milliampere, so 50 mA is 5000. The same number means 5 V
    // on the voltmeter.
    QTest::newRow("50 mA exactly") << Quanta{5000} << k50mA << kA;
    QTest::newRow("just over 50 mA") << Quanta{5001} << k500mA << kA;
    QTest::newRow("500 mA exactly") << Quanta{50000} << k500mA << kA;
    QTest::newRow("just over 500 mA") << Quanta{50001} << k5A << kA;
    QTest::newRow("5 A exactly") << Quanta{500000} << k5A << kA;
    QTest::newRow("beyond every ammeter terminal") << Quanta{500001} << 0 << kA;
}

void TestReading::best_terminal() {
    QFETCH(Quanta, voltage);
    QFETCH(int, best);
    QFETCH(const Instrument*, instrument);
    QCOMPARE(reading::best_terminal(*instrument, voltage), best);
}

// Positions run against the divisions: the voltmeter's zero is at 31 and full scale at 1, one
// position for each division. 8350 quanta on 15 V are 8350 / 500 = 16.7 divisions, so the needle
// stands at 31 - 16.7 = 14.3.
void TestReading::deflection_data() {
    QTest::addColumn<Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<double>("divisions");
    QTest::addColumn<bool>("over");
    QTest::addColumn<double>("position");
    QTest::addColumn<const Instrument*>("instrument");

    QTest::newRow("15 V, between ticks") << Quanta{8350} << k15V << 16.7 << false << 14.3 << kV;
    QTest::newRow("15 V, full scale") << Quanta{15000} << k15V << 30.0 << false << 1.0 << kV;
    QTest::newRow("15 V, just past full scale")
        << Quanta{15005} << k15V << 30.01 << true << meter::kStopPosition << kV;
    QTest::newRow("3 V, full scale") << Quanta{3000} << k3V << 30.0 << false << 1.0 << kV;
    QTest::newRow("3 V, just past full scale")
        << Quanta{3001} << k3V << 30.01 << true << meter::kStopPosition << kV;
    // However far past full scale, the needle rests at the same stop position, while the divisions
    // keep their true value.
    QTest::newRow("3 V, far past full scale")
        << Quanta{300000} << k3V << 3000.0 << true << meter::kStopPosition << kV;
    QTest::newRow("3 V, near zero") << Quanta{1} << k3V << 0.01 << false << 30.99 << kV;
    QTest::newRow("300 V, a hundredth of a division")
        << Quanta{100} << k300V << 0.01 << false << 30.99 << kV;
    QTest::newRow("300 V, on a tick") << Quanta{170000} << k300V << 17.0 << false << 14.0 << kV;
    QTest::newRow("300 V, full scale") << Quanta{300000} << k300V << 30.0 << false << 1.0 << kV;
    QTest::newRow("300 V, just past full scale")
        << Quanta{300001} << k300V << 30.0001 << true << meter::kStopPosition << kV;
    // The ammeter's zero at the arc's left end, 41, four fifths of a position a division.
    QTest::newRow("500 mA, on a tick") << Quanta{17000} << k500mA << 17.0 << false << 27.4 << kA;
    // 16700 / 1000 = 16.7 divisions, and 41 - 0.8 * 16.7 = 27.64.
    QTest::newRow("500 mA, between ticks")
        << Quanta{16700} << k500mA << 16.7 << false << 27.64 << kA;
    QTest::newRow("5 A, full scale") << Quanta{500000} << k5A << 50.0 << false << 1.0 << kA;
    QTest::newRow("5 A, just past full scale")
        << Quanta{500001} << k5A << 50.0001 << true << meter::kStopPosition << kA;
    QTest::newRow("50 mA, near zero") << Quanta{1} << k50mA << 0.01 << false << 40.992 << kA;
    QTest::newRow("50 mA, full scale") << Quanta{5000} << k50mA << 50.0 << false << 1.0 << kA;
    QTest::newRow("50 mA, just past full scale")
        << Quanta{5001} << k50mA << 50.01 << true << meter::kStopPosition << kA;
}

void TestReading::deflection() {
    QFETCH(Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(double, divisions);
    QFETCH(bool, over);
    QFETCH(double, position);
    QFETCH(const Instrument*, instrument);
    const reading::Deflection d = reading::deflection(*instrument, voltage, range_no);
    QCOMPARE(d.divisions, divisions);
    QCOMPARE(d.over, over);
    QCOMPARE(reading::needle_position(*instrument, d), position);
    // Past full scale the needle is at the stop and no longer between two ticks, so the check is
    // left out.
    if (!over) {
        // The ticks either side of the needle stand either side of its position.
        const auto lower = static_cast<int>(std::floor(divisions));
        // The lower tick has the higher position. At 16.7 divisions on the voltmeter, tick 16
        // stands at 15 and tick 17 at 14, with the needle at 14.3 between them. On a tick, floor
        // and ceil agree and both comparisons hold as equalities.
        QVERIFY(instrument->position(lower) >= position);
        QVERIFY(instrument->position(static_cast<int>(std::ceil(divisions))) <= position);
    }
}

// An entry is a value together with the number of decimal places the pupil wrote. Blanks are
// ignored wherever they stand, and text with no usable number gives no entry at all.
void TestReading::read_entry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::newRow("the keypad's blanks") << " 8. 3 5" << true << 8.35 << 2;
    QTest::newRow("a whole number") << "170" << true << 170.0 << 0;
    QTest::newRow("zero") << " 0" << true << 0.0 << 0;
    QTest::newRow("a point and a digit") << ". 5" << true << 0.5 << 1;
    // The zeros after the point are what tells 1.00 from 1.
    QTest::newRow("trailing zeros") << "1.00" << true << 1.0 << 2;
    QTest::newRow("a point with nothing after it") << "3." << true << 3.0 << 0;
    QTest::newRow("a blank among the zeros") << "1. 0 0" << true << 1.0 << 2;
    // Places are the digits after the point less the exponent: 0 + 2 = 2 here. In the next row 1 -
    // 3 would be negative, and the count stops at 0.
    QTest::newRow("an exponent moves the point") << "125e-2" << true << 1.25 << 2;
    QTest::newRow("an exponent past the digits") << "1.5e3" << true << 1500.0 << 0;
    QTest::newRow("empty") << "" << false << 0.0 << 0;
    QTest::newRow("blanks only") << "   " << false << 0.0 << 0;
    QTest::newRow("a point only") << " ." << false << 0.0 << 0;
    // Only ASCII digits count as a number; full-width ones give no entry.
    QTest::newRow("full-width digits") << "８．３５" << false << 0.0 << 0;
    // A value beyond the range of a double is refused instead of becoming infinity.
    QTest::newRow("too large to hold") << "1e999" << false << 0.0 << 0;
    // Reading stops at the first character that cannot belong to the number. The 5 after the x
    // adds neither to the value nor to the places.
    QTest::newRow("digits past the number") << "8.3x5" << true << 8.3 << 1;
}

void TestReading::read_entry() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    QFETCH(int, places);
    const std::optional<reading::Entry> entry = reading::read_entry(text);
    QCOMPARE(entry.has_value(), number);
    // Where no entry is expected, the value and places in the row are only fillers.
    if (!number) return;
    QCOMPARE(entry->value, value);
    QCOMPARE(entry->places, places);
}

// The number of decimals follows from a tenth of a division in the terminal's unit, not from the
// value. On 15 V that is 0.05 V, so two places; on 50 mA it is 0.1 mA, so one; on 300 V and 500 mA
// it is 1, so none. Trailing zeros are kept, which is why 8.5 is written 8.50.
void TestReading::format_reading_data() {
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<double>("reading");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("with_unit");
    QTest::newRow("15 V, hundredths") << kV << 8.35 << k15V << "8.35"
                                      << "8.35V";
    QTest::newRow("15 V, a whole tenth") << kV << 8.5 << k15V << "8.50"
                                         << "8.50V";
    QTest::newRow("15 V, full scale") << kV << 15.0 << k15V << "15.00"
                                      << "15.00V";
    QTest::newRow("3 V, a trailing zero") << kV << 1.7 << k3V << "1.70"
                                          << "1.70V";
    QTest::newRow("3 V, zero") << kV << 0.0 << k3V << "0.00"
                               << "0.00V";
    QTest::newRow("3 V, a hundredth") << kV << 0.01 << k3V << "0.01"
                                      << "0.01V";
    QTest::newRow("300 V, whole volts") << kV << 170.0 << k300V << "170"
                                        << "170V";
    QTest::newRow("300 V, one volt") << kV << 1.0 << k300V << "1"
                                     << "1V";
    QTest::newRow("300 V, full scale") << kV << 300.0 << k300V << "300"
                                       << "300V";
    QTest::newRow("5 A, hundredths") << kA << 1.67 << k5A << "1.67"
                                     << "1.67A";
    QTest::newRow("5 A, a trailing zero") << kA << 1.7 << k5A << "1.70"
                                          << "1.70A";
    QTest::newRow("500 mA, whole milliamperes") << kA << 170.0 << k500mA << "170"
                                                << "170mA";
    QTest::newRow("50 mA, tenths") << kA << 16.7 << k50mA << "16.7"
                                   << "16.7mA";
    QTest::newRow("50 mA, a whole milliampere") << kA << 5.0 << k50mA << "5.0"
                                                << "5.0mA";
}

void TestReading::format_reading() {
    QFETCH(const Instrument*, instrument);
    QFETCH(double, reading);
    QFETCH(int, range_no);
    QFETCH(QString, text);
    QFETCH(QString, with_unit);
    QCOMPARE(reading::format_reading(*instrument, reading, range_no), text);
    QCOMPARE(reading::format_with_unit(*instrument, reading, range_no), with_unit);
}

// The accepted range is the worked reading give or take one tenth of a division, written as the
// reading is: to the tenth's place.
void TestReading::accepted_data() {
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<Quanta>("quantity");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("told");
    // 6720 / 500 = 13.44 divisions, rounded to 13.4, which is 6.70 V. A tenth of a division is
    // 0.05 V, giving 6.65 to 6.75. The range is centred on the rounded reading, not on the hidden
    // 6.72 V.
    QTest::newRow("15 V, 6.72 V is read 6.70") << kV << Quanta{6720} << k15V << "6.65"
                                               << "6.75" << u"6.65〜6.75V"_qs;
    // 6725 / 500 = 13.45 divisions lies exactly halfway and goes up to 13.5, or 6.75 V, which
    // moves the whole range up by 0.05 V.
    QTest::newRow("15 V, half a tenth rounds up") << kV << Quanta{6725} << k15V << "6.70"
                                                  << "6.80" << u"6.70〜6.80V"_qs;
    QTest::newRow("3 V, hundredths") << kV << Quanta{2160} << k3V << "2.15"
                                     << "2.17" << u"2.15〜2.17V"_qs;
    QTest::newRow("300 V, whole volts") << kV << Quanta{161400} << k300V << "160"
                                        << "162" << u"160〜162V"_qs;
    QTest::newRow("5 A") << kA << Quanta{373400} << k5A << "3.72"
                         << "3.74" << u"3.72〜3.74A"_qs;
    QTest::newRow("50 mA, tenths") << kA << Quanta{1670} << k50mA << "16.6"
                                   << "16.8" << u"16.6〜16.8mA"_qs;
    // No needle reads below zero or past full scale.
    QTest::newRow("3 V, read as zero") << kV << Quanta{4} << k3V << "0.00"
                                       << "0.01" << u"0.00〜0.01V"_qs;
    // 400 / 10000 = 0.04 divisions reads as 0. The low end would be -1 V and is held at 0, so only
    // the upper side is left.
    QTest::newRow("300 V, 0.4 V") << kV << Quanta{400} << k300V << "0"
                                  << "1" << u"0〜1V"_qs;
    // The reading is 500 mA, so the high end would be 501 and is held at full scale.
    QTest::newRow("500 mA, full scale") << kA << Quanta{50000} << k500mA << "499"
                                        << "500" << u"499〜500mA"_qs;
}

void TestReading::accepted() {
    QFETCH(const Instrument*, instrument);
    QFETCH(Quanta, quantity);
    QFETCH(int, range_no);
    QFETCH(QString, low);
    QFETCH(QString, high);
    const reading::Accepted a = reading::accepted(*instrument, quantity, range_no);
    // The ends are compared as text, in the form the pupil sees, so tiny floating-point
    // differences do not matter.
    QCOMPARE(reading::format_reading(*instrument, a.low, range_no), low);
    QCOMPARE(reading::format_reading(*instrument, a.high, range_no), high);
    QFETCH(QString, told);
    // The told range gives the unit once, after the high end.
    QCOMPARE(reading::format_accepted(*instrument, a, range_no), told);
}

// How the reading is worked out for the pupil, line by line: the row, the smallest division, the
// ticks the needle stands between and the estimate, with every kanji read.
void TestReading::work_reading_data() {
    // The quantity is first rounded to whole tenths of a division, halves upwards, and only then
    // split into a tick and the tenths above it. With no tenths left, lower and upper name the
    // same tick and the last two lines take their other wording.
    QTest::addColumn<Quanta>("quantity");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<double>("reading");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<const Instrument*>("instrument");

    // 8350 / 500 = 16.7 divisions: tick 16 at 8.0 V plus 7 tenths of 0.05 V each makes 8.35 V.
    QTest::newRow("15 V, between ticks")
        << Quanta{8350} << k15V << 16 << 17 << 7 << 8.35
        << QStringList{u"15Vの－端子：0〜15の段で読む"_qs, u"最小目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.0V と 8.5V の間"_qs, u"間を10等分して7つ分 → 8.35V"_qs}
        << kV;
    QTest::newRow("15 V, on a tick")
        << Quanta{8500} << k15V << 17 << 17 << 0 << 8.5
        << QStringList{u"15Vの－端子：0〜15の段で読む"_qs, u"最小目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.5V の目盛りの上"_qs,
                       u"ちょうど目盛りの上なので、最後のけたは0 → 8.50V"_qs}
        << kV;
    // 16.75 divisions are 167.5 tenths, which round to 168: tick 16 and 8 tenths, or 8.40 V.
    QTest::newRow("15 V, half a tenth rounds up")
        << Quanta{8375} << k15V << 16 << 17 << 8 << 8.4
        << QStringList{u"15Vの－端子：0〜15の段で読む"_qs, u"最小目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 8.0V と 8.5V の間"_qs, u"間を10等分して8つ分 → 8.40V"_qs}
        << kV;
    QTest::newRow("3 V, between ticks")
        << Quanta{1670} << k3V << 16 << 17 << 7 << 1.67
        << QStringList{u"3Vの－端子：0〜3の段で読む"_qs, u"最小目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 1.6V と 1.7V の間"_qs, u"間を10等分して7つ分 → 1.67V"_qs}
        << kV;
    QTest::newRow("3 V, near zero")
        << Quanta{7} << k3V << 0 << 1 << 1 << 0.01
        << QStringList{u"3Vの－端子：0〜3の段で読む"_qs, u"最小目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 0.0V と 0.1V の間"_qs, u"間を10等分して1つ分 → 0.01V"_qs}
        << kV;
    // 0.04 divisions round to no tenths, so the needle is told as standing on the zero tick,
    // although the quantity is not zero.
    QTest::newRow("3 V, closer to zero than a tenth")
        << Quanta{4} << k3V << 0 << 0 << 0 << 0.0
        << QStringList{u"3Vの－端子：0〜3の段で読む"_qs, u"最小目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 0.0V の目盛りの上"_qs,
                       u"ちょうど目盛りの上なので、最後のけたは0 → 0.00V"_qs}
        << kV;
    // 29.96 divisions round to 300 tenths, which carries over to tick 30. Rounding after the split
    // would leave ten tenths above tick 29 instead.
    QTest::newRow("3 V, rounds up to full scale")
        << Quanta{2996} << k3V << 30 << 30 << 0 << 3.0
        << QStringList{u"3Vの－端子：0〜3の段で読む"_qs, u"最小目盛り＝3V÷30＝0.1V"_qs,
                       u"針は 3.0V の目盛りの上"_qs,
                       u"ちょうど目盛りの上なので、最後のけたは0 → 3.00V"_qs}
        << kV;
    QTest::newRow("300 V, between ticks")
        << Quanta{167000} << k300V << 16 << 17 << 7 << 167.0
        << QStringList{u"300Vの－端子：0〜300の段で読む"_qs, u"最小目盛り＝300V÷30＝10V"_qs,
                       u"針は 160V と 170V の間"_qs, u"間を10等分して7つ分 → 167V"_qs}
        << kV;
    QTest::newRow("300 V, full scale")
        << Quanta{300000} << k300V << 30 << 30 << 0 << 300.0
        << QStringList{u"300Vの－端子：0〜300の段で読む"_qs, u"最小目盛り＝300V÷30＝10V"_qs,
                       u"針は 300V の目盛りの上"_qs,
                       u"ちょうど目盛りの上なので、最後のけたは0 → 300V"_qs}
        << kV;
    // 1.234 V: 2.468 divisions of 15 V, 0.1234 of 300 V.
    QTest::newRow("15 V, where 3 V is best")
        << Quanta{1234} << k15V << 2 << 3 << 5 << 1.25
        << QStringList{u"15Vの－端子：0〜15の段で読む"_qs, u"最小目盛り＝15V÷30＝0.5V"_qs,
                       u"針は 1.0V と 1.5V の間"_qs, u"間を10等分して5つ分 → 1.25V"_qs}
        << kV;
    // 0.1234 divisions round to one tenth, so 1.234 V is read as 1 V. The reading depends on the
    // terminal in use, even a badly chosen one.
    QTest::newRow("300 V, where 3 V is best")
        << Quanta{1234} << k300V << 0 << 1 << 1 << 1.0
        << QStringList{u"300Vの－端子：0〜300の段で読む"_qs, u"最小目盛り＝300V÷30＝10V"_qs,
                       u"針は 0V と 10V の間"_qs, u"間を10等分して1つ分 → 1V"_qs}
        << kV;
    QTest::newRow("500 mA, between ticks")
        << Quanta{16700} << k500mA << 16 << 17 << 7 << 167.0
        << QStringList{u"500mAの－端子：0〜500の段で読む"_qs, u"最小目盛り＝500mA÷50＝10mA"_qs,
                       u"針は 160mA と 170mA の間"_qs, u"間を10等分して7つ分 → 167mA"_qs}
        << kA;
    QTest::newRow("50 mA, between ticks")
        << Quanta{1670} << k50mA << 16 << 17 << 7 << 16.7
        << QStringList{u"50mAの－端子：0〜50の段で読む"_qs, u"最小目盛り＝50mA÷50＝1mA"_qs,
                       u"針は 16mA と 17mA の間"_qs, u"間を10等分して7つ分 → 16.7mA"_qs}
        << kA;
    QTest::newRow("5 A, on a tick")
        << Quanta{170000} << k5A << 17 << 17 << 0 << 1.7
        << QStringList{u"5Aの－端子：0〜5の段で読む"_qs, u"最小目盛り＝5A÷50＝0.1A"_qs,
                       u"針は 1.7A の目盛りの上"_qs,
                       u"ちょうど目盛りの上なので、最後のけたは0 → 1.70A"_qs}
        << kA;
    QTest::newRow("5 A, full scale")
        << Quanta{500000} << k5A << 50 << 50 << 0 << 5.0
        << QStringList{u"5Aの－端子：0〜5の段で読む"_qs, u"最小目盛り＝5A÷50＝0.1A"_qs,
                       u"針は 5.0A の目盛りの上"_qs,
                       u"ちょうど目盛りの上なので、最後のけたは0 → 5.00A"_qs}
        << kA;
}

void TestReading::work_reading() {
    QFETCH(Quanta, quantity);
    QFETCH(int, range_no);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, tenths);
    QFETCH(double, reading);
    QFETCH(QStringList, lines);
    QFETCH(const Instrument*, instrument);
    const reading::WorkedReading w = reading::work_reading(*instrument, quantity, range_no);
    QCOMPARE(w.lower_tick, lower);
    QCOMPARE(w.upper_tick, upper);
    QCOMPARE(w.tenths, tenths);
    QCOMPARE(w.reading, reading);
    QStringList shown;
    for (const QString& line : w.lines) {
        // Each line carries readings for its kanji. Any kanji without one fails the test and
        // prints the line; plain() then takes the readings out so that the rest can be compared
        // with the row.
        QVERIFY2(ruby::unread_kanji(line).isEmpty(), qPrintable(line));
        shown << ruby::plain(line);
    }
    QCOMPARE(shown, lines);
}

// The first draw selects among three equal parts: 0 gives 300 V, 0.5 gives 15 V and a draw just
// under 1 gives 3 V. An interval starts one step above the full scale of the next smaller
// terminal, so the lowest voltage on 300 V is 15000 + 100 = 15100.
void TestReading::draw_quantity_at_the_edges_data() {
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
    // Out-of-range draws are held to the nearest end, for the terminal and the voltage alike: 1
    // gives the last terminal and its full scale, as the draw just under 1 does.
    QTest::newRow("a draw of 1 is held to the last") << 1.0f << 1.0f << Quanta{3000};
    QTest::newRow("a draw below 0 is held to the first") << -0.5f << -0.5f << Quanta{15100};
}

void TestReading::draw_quantity_at_the_edges() {
    QFETCH(float, terminal_draw);
    QFETCH(float, voltage_draw);
    QFETCH(Quanta, voltage);
    // The order matters, as the script is handed out from the front: terminal first, then voltage.
    platform::ScriptedRandom random({terminal_draw, voltage_draw});
    QCOMPARE(reading::draw_quantity(meter::kVoltmeter, random), voltage);
}

// Every voltage a question can draw, drawn again from the numbers said to draw it; the tests and
// the pictures that script their questions rely on it.
void TestReading::values_drawing_draw_every_voltage_again() {
    // Each interval leaves out its lower bound, which belongs to the next smaller terminal as full
    // scale, and includes its own full scale. The step is a hundredth of the terminal's division,
    // such as 500 / 100 = 5 quanta on 15 V.
    const struct {
        const Instrument* instrument;
        Quanta lower, full, step;
    } intervals[] = {{kV, 15000, 300000, 100}, {kV, 3000, 15000, 5},  {kV, 0, 3000, 1},
                     {kA, 50000, 500000, 100}, {kA, 5000, 50000, 10}, {kA, 0, 5000, 1}};
    for (const auto& in : intervals) {
        for (Quanta v = in.lower + in.step; v <= in.full; v += in.step) {
            const std::array<float, 2> values = reading::values_drawing(*in.instrument, v);
            // A fresh script for every voltage, so that each draw begins with the first of its two
            // numbers.
            platform::ScriptedRandom random({values[0], values[1]});
            const Quanta drawn = reading::draw_quantity(*in.instrument, random);
            if (drawn != v) {
                QFAIL(qPrintable(u"%1 on the %2 drawn as %3"_qs.arg(v)
                                     .arg(QString::fromUtf8(in.instrument->name))
                                     .arg(drawn)));
            }
        }
    }
}

// Each terminal is the best a third of the time, and its voltages spread evenly over its own
// interval in hundredths of its division.
void TestReading::draw_quantity_spreads_over_every_terminal() {
    struct Interval {
        int range_no;
        Quanta lower, full, step;
        int count = 0;
        double position_sum = 0;  // where in the interval, 0 to 1
    };
    // Must stay in order of range number, because the loop finds an interval by best - 1; the
    // comparison of range_no there fails if the order is broken.
    Interval intervals[] = {{k300V, 15000, 300000, 100}, {k15V, 3000, 15000, 5}, {k3V, 0, 3000, 1}};
    constexpr int kDraws = 30000;
    // The fixed seed repeats the same draws on every run, so the bounds below do not fail by
    // chance from one run to the next.
    SeededRandom random(20240601);
    for (int i = 0; i < kDraws; ++i) {
        const Quanta v = reading::draw_quantity(meter::kVoltmeter, random);
        const int best = reading::best_terminal(meter::kVoltmeter, v);
        // Has to come before the lookup: a best of 0 would index in front of the array.
        QVERIFY2(best != 0, qPrintable(QString::number(v)));
        Interval& in = intervals[best - 1];
        QCOMPARE(in.range_no, best);
        QVERIFY(v > in.lower && v <= in.full);
        // The voltage must lie a whole number of steps above the lower bound, so that the needle
        // stands on a whole hundredth of a division.
        QCOMPARE((v - in.lower) % in.step, Quanta{0});
        ++in.count;
        // Maps the voltage to a fraction above 0 and up to 1, which lets intervals of very
        // different widths share one bound on the mean.
        in.position_sum +=
            static_cast<double>(v - in.lower) / static_cast<double>(in.full - in.lower);
    }
    // Both bounds lie beyond six standard deviations of a fair draw.
    for (const Interval& in : intervals) {
        // About 10000 draws are expected for each terminal, with a standard deviation of about 82,
        // so six of them are about 490. Passing this also means the count is not zero when the
        // mean is divided by it.
        QVERIFY2(std::abs(in.count - kDraws / 3) < 500, qPrintable(QString::number(in.count)));
        const double mean = in.position_sum / in.count;
        // A single even draw has a standard deviation of about 0.289; over 10000 draws the mean
        // has about 0.0029, and six of those are about 0.017.
        QVERIFY2(std::abs(mean - 0.5) < 0.02, qPrintable(QString::number(mean)));
    }
}

// The guiless main creates a QCoreApplication only, so these tests run without a display and
// cannot create widgets.
QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
