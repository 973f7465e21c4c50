/*
 * Marks entry texts against the voltmeter's reading at a given range and needle position, and pins
 * down which texts count as right and which caption a wrong one brings. One reading table, built
 * before the first test runs, serves every call. Chosen entries cover blanks, points, exponents
 * and overflow; a second test then feeds the number in the caption back in as an entry.
 */
#include <QTest>

#include "meter/reading_table.h"
#include "quiz/answer_check.h"

// The answer check over (range, needle position, entry text), with the caption it shows.
class TestAnswerCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { readings_.build(meter::kVoltmeter); }
    void check_data();
    void check();
    void every_reading_stated_correctly_is_right_data();
    void every_reading_stated_correctly_is_right();

private:
    meter::ReadingTable readings_;
};

// Range numbers 1, 2 and 3 are the 300 V, 15 V and 3 V ranges. Positions count down from full
// scale at 1, each step a thirtieth of the range: position 16 on 300 V is (31 - 16) * 10 = 150,
// and position 2 on 15 V is 29 * 0.5 = 14.5.
void TestAnswerCheck::check_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("caption");

    const QString none;
    QTest::newRow("300 V, 150 keyed") << 1 << 16 << " 1 5 0" << true << none;
    QTest::newRow("300 V, full scale wrong") << 1 << 1 << " 3 0" << false << "正解は 300";
    QTest::newRow("300 V, 20 keyed as 020") << 1 << 29 << " 0 2 0" << true << none;
    QTest::newRow("15 V, 14.5 keyed") << 2 << 2 << " 1 4. 5" << true << none;
    QTest::newRow("15 V, 14 for 14.5") << 2 << 2 << " 1 4" << false << "正解は 14.5";
    QTest::newRow("15 V, whole reading caption") << 2 << 5 << " 1" << false << "正解は 13";
    QTest::newRow("15 V, 0.5 as lone point") << 2 << 30 << ". 5" << true << none;
    QTest::newRow("3 V, 2.3 in tenths") << 3 << 8 << " 2. 3" << true << none;
    QTest::newRow("3 V, 23 is ten times too much") << 3 << 8 << " 2 3" << false << "正解は 2.3";
    QTest::newRow("3 V, 2.30") << 3 << 8 << "2.30" << true << none;
    QTest::newRow("3 V, 02.3") << 3 << 8 << "02.3" << true << none;
    QTest::newRow("3 V, keyed 2.30") << 3 << 8 << " 2. 3 0" << true << none;
    QTest::newRow("3 V, full scale caption") << 3 << 1 << " 2" << false << "正解は 3";
    QTest::newRow("3 V, below one keeps its zero") << 3 << 29 << " 2" << false << "正解は 0.2";
    QTest::newRow("3 V, exponent") << 3 << 21 << "0.1e1" << true << none;
    QTest::newRow("exponent on 300 V") << 1 << 11 << "2E2" << true << none;
    // Reading ends at the second point, so the 5 is dropped and what is left, 10 with a point,
    // still equals the reading at position 30.
    QTest::newRow("second point stops reading") << 1 << 30 << " 1 0.. 5" << true << none;
    QTest::newRow("unit after number") << 1 << 30 << "10V" << true << none;
    QTest::newRow("empty entry") << 1 << 16 << "" << false << "正解は 150";
    QTest::newRow("letters only") << 2 << 29 << "abc" << false << "正解は 1";
    QTest::newRow("no tolerance") << 1 << 16 << "150.0000001" << false << "正解は 150";
    QTest::newRow("overflows a double") << 1 << 16 << "1e999" << false << "正解は 150";
    QTest::newRow("overflows a double, 3 V") << 3 << 8 << "9e400" << false << "正解は 2.3";
    // 1.7e308 still fits in a double, whose limit is about 1.8e308, but ten times as much does
    // not.
    QTest::newRow("overflows when taken ten times") << 3 << 8 << "1.7e308" << false << "正解は 2.3";
}

void TestAnswerCheck::check() {
    QFETCH(int, range_no);
    QFETCH(int, target);
    QFETCH(QString, text);
    QFETCH(bool, correct);
    QFETCH(QString, caption);
    const quiz::Verdict verdict =
        quiz::check_answer(text, meter::kVoltmeter, range_no, target, readings_);
    QCOMPARE(verdict.correct, correct);
    QCOMPARE(verdict.caption, caption);
}

// What the caption shows after a wrong entry must itself be marked right when keyed.
void TestAnswerCheck::every_reading_stated_correctly_is_right_data() {
    QTest::addColumn<int>("range_no");
    QTest::newRow("300 V") << 1;
    QTest::newRow("15 V") << 2;
    QTest::newRow("3 V") << 3;
}

void TestAnswerCheck::every_reading_stated_correctly_is_right() {
    QFETCH(int, range_no);
    for (int target = 1; target <= 29; ++target) {
        // An x holds no number, so it is wrong at every position and draws out the caption with
        // the reading.
        const QString caption =
            quiz::check_answer(u"x"_qs, meter::kVoltmeter, range_no, target, readings_).caption;
        // The number follows the caption's blank: in 正解は 14.5 the blank is at index 3, so mid(4)
        // gives 14.5. An empty caption would give an empty entry, which is marked wrong and fails
        // the test.
        const QString stated = caption.mid(caption.indexOf(u' ') + 1);
        QVERIFY2(quiz::check_answer(stated, meter::kVoltmeter, range_no, target, readings_).correct,
                 qPrintable(caption));
    }
}

QTEST_GUILESS_MAIN(TestAnswerCheck)
#include "tst_answer_check.moc"
