#include <QTest>

#include "dial_fixture.h"
#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "platform/form.h"

// What the practice window draws on the meter besides the quiz's dial: a needle that stands
// anywhere and follows a moving target. It is drawn on a window's surface and compared with the
// dial drawn without it.
namespace {

// The inner wall of the frame round the scale.
const QRect kInsideFrame = QRect(QPoint(40, 100), QPoint(349, 280)).adjusted(1, 1, -1, -1);

// The dial and, drawn apart from any needle class, the one needle line at `position`.
QImage dial_with_needle(double position) {
    Dial dial;
    dial.form.setDrawMode(platform::DrawMode::Xor);
    dial.form.line(kPivot, QPointF(meter::needle_tip(kPivot, meter::kNeedleLength, position)),
                   meter::kWhite);
    return dial.form.surface().copy();
}

}  // namespace

class TestFreeNeedle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void place_and_remove();
    void positions_off_the_dial_data();
    void positions_off_the_dial();
    void stop_stands_inside_the_frame();
    void sweep_data();
    void sweep();
    void target_changed_in_a_pause_data();
    void target_changed_in_a_pause();
    void stop_in_a_pause_data();
    void stop_in_a_pause();
};

void TestFreeNeedle::place_and_remove() {
    Dial dial;
    const QImage plain = dial.form.surface().copy();
    meter::FreeNeedle needle(dial.form, kPivot, meter::kNeedleLength);
    QVERIFY(!needle.shown());
    needle.remove();  // none shown: nothing happens
    QCOMPARE(dial.form.surface(), plain);

    needle.place(16.3);
    QVERIFY(needle.shown());
    QCOMPARE(needle.position(), 16.3);
    QCOMPARE(dial.form.surface(), dial_with_needle(16.3));
    needle.place(2.5);  // the one at 16.3 goes first
    QCOMPARE(dial.form.surface(), dial_with_needle(2.5));
    needle.remove();
    QVERIFY(!needle.shown());
    QCOMPARE(needle.position(), 2.5);
    QCOMPARE(dial.form.surface(), plain);
    needle.remove();
    QCOMPARE(dial.form.surface(), plain);
}

void TestFreeNeedle::positions_off_the_dial_data() {
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("stands");
    QTest::newRow("beyond the stop") << -7.0 << meter::kStopPosition;
    QTest::newRow("below zero") << 40.0 << double{meter::kZero};
}

void TestFreeNeedle::positions_off_the_dial() {
    QFETCH(double, asked);
    QFETCH(double, stands);
    Dial dial;
    meter::FreeNeedle needle(dial.form, kPivot, meter::kNeedleLength);
    needle.place(asked);
    QCOMPARE(needle.position(), stands);
    QCOMPARE(dial.form.surface(), dial_with_needle(stands));
}

// Past full scale, and all of it within the frame round the scale.
void TestFreeNeedle::stop_stands_inside_the_frame() {
    const Dial plain;
    Dial dial;
    meter::FreeNeedle needle(dial.form, kPivot, meter::kNeedleLength);
    needle.place(meter::kStopPosition);
    const QPoint stop = meter::needle_tip(kPivot, meter::kNeedleLength, meter::kStopPosition);
    const QPoint full = meter::needle_tip(kPivot, meter::kNeedleLength, 1);
    QVERIFY(stop.x() > full.x() && stop.y() > full.y());
    QVERIFY(dial.form.surface().pixel(stop) != plain.form.surface().pixel(stop));
    int changed = 0;
    for (int y = 0; y < kSize.height(); ++y) {
        for (int x = 0; x < kSize.width(); ++x) {
            if (dial.form.surface().pixel(x, y) == plain.form.surface().pixel(x, y)) continue;
            ++changed;
            QVERIFY2(kInsideFrame.contains(x, y), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
        }
    }
    QVERIFY(changed >= meter::kNeedleLength / 2);
}

void TestFreeNeedle::sweep_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QList<double>>("paused_at");
    QTest::newRow("zero to 16.3: fifteen steps, the last 0.7")
        << 31.0 << 16.3 << QList<double>{30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17};
    QTest::newRow("zero to 29: whole divisions") << 31.0 << 29.0 << QList<double>{30};
    QTest::newRow("half a division: one step, no pause") << 31.0 << 30.5 << QList<double>{};
    QTest::newRow("full scale to the stop") << 1.0 << meter::kStopPosition << QList<double>{0, -1};
    QTest::newRow("back from 27.5 to zero") << 27.5 << 31.0 << QList<double>{28.5, 29.5, 30.5};
    QTest::newRow("at the target already") << 12.5 << 12.5 << QList<double>{};
}

// One division a step, a pause after every step short of the target, one needle at each pause,
// and at the end the dial with the needle at the target and nothing else.
void TestFreeNeedle::sweep() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QList<double>, paused_at);
    Dial dial;
    meter::FreeNeedle needle(dial.form, kPivot, meter::kNeedleLength);
    needle.place(from);
    QList<double> seen;
    QList<double> wrongly_drawn;
    const auto pause = [&] {
        seen << needle.position();
        if (dial.form.surface() != dial_with_needle(needle.position())) {
            wrongly_drawn << needle.position();
        }
        return true;
    };
    QVERIFY(needle.sweepTo([to] { return to; }, pause));
    QCOMPARE(seen, paused_at);
    QCOMPARE(wrongly_drawn, QList<double>{});
    QCOMPARE(needle.position(), to);
    QCOMPARE(dial.form.surface(), dial_with_needle(to));
}

void TestFreeNeedle::target_changed_in_a_pause_data() {
    QTest::addColumn<double>("first");
    QTest::addColumn<int>("at_pause");
    QTest::addColumn<double>("second");
    QTest::addColumn<int>("pauses");
    // From zero: at the k-th pause the needle stands at 31 - k.
    QTest::newRow("turned back") << 10.0 << 5 << 28.4 << 7;
    QTest::newRow("sent past full scale to the stop") << 20.0 << 3 << meter::kStopPosition << 32;
    QTest::newRow("told to stay where it stands") << 20.0 << 4 << 27.0 << 4;
    QTest::newRow("a fraction beyond") << 25.0 << 2 << 28.75 << 2;
}

void TestFreeNeedle::target_changed_in_a_pause() {
    QFETCH(double, first);
    QFETCH(int, at_pause);
    QFETCH(double, second);
    QFETCH(int, pauses);
    Dial dial;
    meter::FreeNeedle needle(dial.form, kPivot, meter::kNeedleLength);
    needle.place(meter::kZero);
    double target = first;
    int count = 0;
    const bool arrived = needle.sweepTo([&target] { return target; },
                                        [&] {
                                            if (++count == at_pause) target = second;
                                            return true;
                                        });
    QVERIFY(arrived);
    QCOMPARE(count, pauses);
    QCOMPARE(needle.position(), second);
    QCOMPARE(dial.form.surface(), dial_with_needle(second));
}

void TestFreeNeedle::stop_in_a_pause_data() {
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("at_pause");
    QTest::addColumn<double>("stands");
    QTest::newRow("at the first pause") << 20.5 << 1 << 30.0;
    QTest::newRow("halfway up") << 1.0 << 15 << 16.0;
    QTest::newRow("past full scale") << meter::kStopPosition << 31 << 0.0;
}

// A sweep told to stop leaves its needle shown, exactly one, where it stood; taking it away then
// leaves the plain dial.
void TestFreeNeedle::stop_in_a_pause() {
    QFETCH(double, target);
    QFETCH(int, at_pause);
    QFETCH(double, stands);
    Dial dial;
    const QImage plain = dial.form.surface().copy();
    meter::FreeNeedle needle(dial.form, kPivot, meter::kNeedleLength);
    needle.place(meter::kZero);
    int count = 0;
    QVERIFY(!needle.sweepTo([target] { return target; }, [&] { return ++count < at_pause; }));
    QCOMPARE(count, at_pause);
    QVERIFY(needle.shown());
    QCOMPARE(needle.position(), stands);
    QCOMPARE(dial.form.surface(), dial_with_needle(stands));
    needle.remove();
    QCOMPARE(dial.form.surface(), plain);
}

QTEST_MAIN(TestFreeNeedle)
#include "tst_free_needle.moc"
