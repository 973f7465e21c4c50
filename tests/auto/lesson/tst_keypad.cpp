/*
 * Checks that keys pressed one after another build the expected text. press_data supplies rows of
 * starting text, keys and final text, and Qt Test runs press once for each row. The rows fix the
 * spelling: a digit is appended with a blank before it, a point without one.
 */
#include <QTest>

#include "lesson/keypad.h"

// The keypad as a function from the entry box's text and a key to the new text.
class TestKeypad : public QObject {
    Q_OBJECT

private slots:
    void press_data();
    void press();
};

void TestKeypad::press_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("after");

    const int point = lesson::keypad::kPoint;
    const int clear = lesson::keypad::kClear;
    QTest::newRow("each digit with a blank") << "" << QList<int>{1, 5} << " 1 5";
    QTest::newRow("three digits") << "" << QList<int>{2, 5, 0} << " 2 5 0";
    QTest::newRow("point is a full stop") << "" << QList<int>{1, 2, point, 5} << " 1 2. 5";
    QTest::newRow("zero point five") << "" << QList<int>{0, point, 5} << " 0. 5";
    QTest::newRow("lone point first") << "" << QList<int>{point, 5} << ". 5";
    QTest::newRow("second point not refused") << "" << QList<int>{1, point, point, 5} << " 1.. 5";
    QTest::newRow("clear then digit") << "" << QList<int>{5, clear, 3} << " 3";
    QTest::newRow("clear on empty") << "" << QList<int>{clear} << "";
    QTest::newRow("leading zeros stay") << "" << QList<int>{0, 0, 5} << " 0 0 5";
    QTest::newRow("trailing zero stays") << "" << QList<int>{1, point, 5, 0} << " 1. 5 0";
    QTest::newRow("every digit") << "" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
                                 << " 0 1 2 3 4 5 6 7 8 9";
    // Text already in the box is extended, not respaced: "12" stays as typed and the new 3 alone
    // gets a blank.
    QTest::newRow("typed text stays in front") << "12" << QList<int>{3} << "12 3";
    QTest::newRow("clear empties typed text") << "abc" << QList<int>{clear} << "";
}

void TestKeypad::press() {
    QFETCH(QString, before);
    QFETCH(QList<int>, keys);
    QFETCH(QString, after);
    QString text = before;
    // Each result is the next call's input, so 1, 2, point, 5 passes through " 1", " 1 2" and " 1
    // 2." to " 1 2. 5".
    for (int key : keys) text = lesson::keypad::press(text, key);
    QCOMPARE(text, after);
}

QTEST_GUILESS_MAIN(TestKeypad)
#include "tst_keypad.moc"
