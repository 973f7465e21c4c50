// Loaded into a program that knows nothing of it (LD_PRELOAD), so that the start-up timed is the
// program's own, from its real main() on: the trainer as a pupil starts it, with its icon, its
// translator and its command line, and the yardstick alike. Once the first window has been
// painted, it writes the ready line with the process's memory on standard output and ends the
// application; the benchmark that started the process times it up to that line.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

#include "benchmarks/proc_status.h"
#include "benchmarks/startup_probe.h"

// The text probe's report, when it is preloaded too.
extern "C" __attribute__((weak)) void bench_report_text_costs();

namespace {

// The first paint of a window paints its controls too, and puts the whole on the screen before the
// event loop goes on; other events may come in between, sent while a control paints. The first
// timer or queued call after it comes from the event loop, so the paint is over: that may be work
// the program left for later, which is then not counted; the queued call posted here makes sure
// there is one.
class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!painted_) {
            if (type == QEvent::Paint && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->isWindow()) {
                painted_ = true;
                QMetaObject::invokeMethod(
                    this, [] {}, Qt::QueuedConnection);
            }
        } else if (type == QEvent::MetaCall || type == QEvent::Timer) {
            qApp->removeEventFilter(this);
            report_and_quit();
        }
        return false;
    }

private:
    static void report_and_quit() {
        const bench::StartupReport report{bench::own_status_kb(u"VmHWM"_qs),
                                          bench::own_status_kb(u"VmRSS"_qs), bench::own_cpu_us()};
        std::puts(qPrintable(bench::format_ready_line(report)));
        std::fflush(stdout);
        if (bench_report_text_costs) bench_report_text_costs();
        QCoreApplication::exit(0);
    }

    bool painted_ = false;
};

// Runs at the end of the application object's constructor, before main() goes on.
void watch_for_first_paint() {
    bench::quiet_raise_warning();
    qApp->installEventFilter(new FirstPaint(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_for_first_paint)
