/*
 * Pins down three conversions between text and numbers through tables of rows: val reads a number
 * from the front of a text, str writes an integer, and cint rounds a double. Qt Test runs each
 * test function once for every row of its _data partner. For val the tables separate two outcomes:
 * text without a usable number still yields the value 0, while a number too large for a double
 * yields no value.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "platform/conversions.h"

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void val_overflow_data();
    void val_overflow();
    void str_data();
    void str();
    void cint_data();
    void cint();
};

void TestConversions::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // What the keypad writes: a blank before every digit.
    QTest::newRow("keys 1 5 0") << " 1 5 0" << 150.0;
    // Blanks are skipped even inside a number, so the digits join up to 14.5.
    QTest::newRow("keys 1 4 . 5") << " 1 4. 5" << 14.5;
    QTest::newRow("lone point before digit") << ". 5" << 0.5;
    // Reading ends at the second point and keeps what came before, so the later 5 is not taken as
    // a decimal.
    QTest::newRow("second point stops reading") << " 1.. 5" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("trailing zero") << "2.30" << 2.3;
    QTest::newRow("leading zero") << "02.3" << 2.3;
    QTest::newRow("keys 2 . 3 0") << " 2. 3 0" << 2.3;
    QTest::newRow("unit after number") << "12V" << 12.0;
    QTest::newRow("tab and line feed skipped") << "\t1\n2" << 12.0;
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    QTest::newRow("plus sign") << "+ 7" << 7.0;
    QTest::newRow("minus sign") << " - 7.5" << -7.5;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("second sign stops") << "--3" << 0.0;
    QTest::newRow("exponent") << "1.5E2" << 150.0;
    QTest::newRow("exponent lower case, blanks") << " 1 e 2" << 100.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    // An exponent mark with no digits after it is dropped and the 12 already read stands.
    QTest::newRow("exponent without digits") << "12e" << 12.0;
    QTest::newRow("exponent sign without digits") << "12e+x" << 12.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("point then letters") << ".V" << 0.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    // These characters count as digits in Unicode, so a test such as QChar::isDigit would accept
    // them; only ASCII digits may be read.
    QTest::newRow("full-width digits are not digits") << "１５" << 0.0;
    QTest::newRow("comma is not a decimal point") << "2,5" << 2.0;
    // Too small for a double is not a failure: the result is a zero, unlike the overflows below.
    QTest::newRow("underflow reads zero") << "1e-400" << 0.0;
    QTest::newRow("largest double")
        << "1.7976931348623157e308" << std::numeric_limits<double>::max();
}

void TestConversions::val() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    const auto value = platform::val(text);
    QVERIFY(value.has_value());
    // QCOMPARE allows doubles a relative difference of about 1 in 10^12, but an expected 0.0 is
    // met by zero alone.
    QCOMPARE(*value, expected);
}

void TestConversions::val_overflow_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("exponent too large") << "1e309";
    QTest::newRow("negative, too large") << "-2e400";
    QTest::newRow("four hundred digits") << QString(400, u'9');
    // The exponent has 23 digits, more than a 64-bit integer holds, so gathering it must not wrap
    // round to a small number.
    QTest::newRow("huge exponent digits") << "1e99999999999999999999999";
}

void TestConversions::val_overflow() {
    QFETCH(QString, text);
    QVERIFY(!platform::val(text).has_value());
}

void TestConversions::str_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // A blank stands where a negative number has its minus sign.
    QTest::newRow("zero") << 0 << " 0";
    QTest::newRow("digit") << 7 << " 7";
    QTest::newRow("negative has no blank") << -3 << "-3";
}

void TestConversions::str() {
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(platform::str(n), expected);
}

void TestConversions::cint_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    // Exact halves go to the even neighbour, so 0.5 and 2.5 go down while 1.5 goes up; anything
    // off the half goes to the nearest integer.
    QTest::newRow("half to even, down") << 0.5 << 0;
    QTest::newRow("half to even, up") << 1.5 << 2;
    QTest::newRow("2.5 to 2") << 2.5 << 2;
    QTest::newRow("negative half") << -0.5 << 0;
    QTest::newRow("negative 1.5") << -1.5 << -2;
    QTest::newRow("just above a half") << 295.5075 << 296;
    QTest::newRow("just below a half") << 154.49 << 154;
}

void TestConversions::cint() {
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(int(platform::cint(x)), expected);
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
