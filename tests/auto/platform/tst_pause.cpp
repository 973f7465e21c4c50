/*
 * Measures the standard runtime's pause against real time: its least length, the events handled
 * while it lasts, its processor use, and how end() shortens it. Each test builds a fresh runtime
 * through the one helper, so a runtime that has been ended is not carried into the next test.
 */
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "platform/runtime.h"

using namespace std::chrono_literals;

// The real pause: long enough, responsive while it lasts, idle, and gone at the program's end.
class TestSteadyPause : public QObject {
    Q_OBJECT

private slots:
    void lasts_at_least_the_time_asked();
    void click_posted_during_pause_is_handled_before_it_returns();
    void leaves_processor_idle();
    void end_cuts_pause_short();
    void pause_after_end_returns_at_once();

private:
    // The end action is replaced by an empty one, so a test can call end() and still reach the
    // checks after it.
    std::unique_ptr<platform::Runtime> runtime() {
        auto rt = platform::Runtime::standard();
        rt->setEndAction([] {});
        return rt;
    }
};

void TestSteadyPause::lasts_at_least_the_time_asked() {
    const auto rt = runtime();
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        rt->pause(100ms);
        QVERIFY2(clock.nsecsElapsed() >= 100'000'000,
                 qPrintable(QString::number(clock.nsecsElapsed())));
    }
}

void TestSteadyPause::click_posted_during_pause_is_handled_before_it_returns() {
    const auto rt = runtime();
    QPushButton button(u"x"_qs);
    button.resize(40, 20);
    button.show();
    // The first paint, slow under the sanitizers, must not use up the pause before the click.
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // This timer fires only if the pause itself runs the event loop. At 30 ms it leaves about 70
    // ms for the two events it posts.
    QTimer::singleShot(30ms, [&] {
        const QPointF at(10, 10);
        // postEvent takes ownership of the event, hence new without a delete.
        QCoreApplication::postEvent(
            &button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            &button, new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });
    rt->pause(100ms);
    // Nothing processes events between the pause and this check, so a click still waiting in the
    // queue would leave the count at 0.
    QCOMPARE(clicks, 1);
}

void TestSteadyPause::leaves_processor_idle() {
    const auto rt = runtime();
    const std::clock_t cpu_before = std::clock();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < 5; ++i) rt->pause(100ms);
    const double cpu = double(std::clock() - cpu_before) / CLOCKS_PER_SEC;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    // A busy wait would use the whole half second; an idle one a few milliseconds at most.
    QVERIFY2(cpu < 0.2 * elapsed, qPrintable(QString("cpu %1 s of %2 s").arg(cpu).arg(elapsed)));
}

void TestSteadyPause::end_cuts_pause_short() {
    const auto rt = runtime();
    // Fires from inside the pause, so end() is called while pause() is still on the stack.
    QTimer::singleShot(20ms, [&] { rt->end(); });
    QElapsedTimer clock;
    clock.start();
    rt->pause(10s);
    QVERIFY(clock.elapsed() < 1000);
}

void TestSteadyPause::pause_after_end_returns_at_once() {
    const auto rt = runtime();
    rt->end();
    QElapsedTimer clock;
    clock.start();
    rt->pause(10s);
    QVERIFY(clock.elapsed() < 50);
}

QTEST_MAIN(TestSteadyPause)
#include "tst_pause.moc"
