#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include "practice_fixture.h"
#include "ruby_faults.h"

namespace {

constexpr int kR300 = 1, kR15 = 2, kR3 = 3;  // the voltmeter's range_no

using ruby_faults::faults;
using ruby_faults::Look;

}  // namespace

class TestPracticeFurigana : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs)); }

    // The texts the window writes itself, its table's and its questions' lines, read in full.
    void own_texts_are_read() {
        PracticeFixture fx({8350});
        fx.click(u"Furigana"_qs);
        QStringList found = faults(fx.window(), u"asked"_qs, Look::Unread);
        fx.connect(kR300);
        found << faults(fx.window(), u"on 300V"_qs, Look::Unread);
        fx.connect(kR15);
        found << faults(fx.window(), u"on 15V"_qs, Look::Unread);
        fx.window().setFurigana(false);
        QVERIFY(!fx.control(u"Furigana"_qs)->isChecked());
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Every phase of a round, with ふりがな switched on by its button, as a pupil would.
    void every_text_is_read() {
        PracticeFixture fx({8350, 8350, 2600});
        fx.click(u"Furigana"_qs);
        QVERIFY(fx.window().furigana());
        QStringList found = faults(fx.window(), u"asked"_qs);
        fx.connect(kR3);
        found << faults(fx.window(), u"off the scale"_qs);
        fx.connect(kR15);
        found << faults(fx.window(), u"connected"_qs);
        fx.enter(u"8.35"_qs);
        found << faults(fx.window(), u"right"_qs);
        fx.click(u"Command3"_qs);
        fx.connect(kR15);
        fx.enter(u"9.85"_qs);
        found << faults(fx.window(), u"wrong"_qs);
        fx.click(u"Command3"_qs);
        fx.connect(kR300);
        fx.control<QLineEdit>(u"Text8"_qs)->setText(u"."_qs);
        fx.click(u"Command4"_qs);
        found << faults(fx.window(), u"not a number"_qs);
        found.removeDuplicates();
        // Still to do: the marking's and the worked reading's lines carry no readings yet, and
        // the right-hand column's bands are the plain texts' height, too low for a line of
        // readings over each line of text.
        QEXPECT_FAIL("", "the marking's lines unmarked, the bands not yet grown", Continue);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Switched off again, the window is the one it was before, pixel for pixel.
    void off_again_is_as_before() {
        PracticeFixture fx({8350});
        fx.connect(kR15);
        const QImage before = fx.window().grab().toImage();
        fx.window().setFurigana(true);
        QVERIFY(fx.window().grab().toImage() != before);
        fx.window().setFurigana(false);
        QCOMPARE(fx.window().grab().toImage(), before);
    }
};

QTEST_MAIN(TestPracticeFurigana)
#include "tst_practice_furigana.moc"
