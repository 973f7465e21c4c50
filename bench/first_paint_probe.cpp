// Loaded into a program that knows nothing of it (LD_PRELOAD), so that the start-up timed is the
// program's own, from its real main() on: the trainer as a pupil starts it, with its icon, its
// translator and its command line, and the yardstick alike. Once the first window has been
// painted, it writes the ready line with the process's memory on standard output and ends the
// application; the benchmark that started the process times it up to that line.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

#include "bench/proc_status.h"
#include "bench/startup_probe.h"

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            // Queued, so that the paint this event starts is finished before the line goes out.
            QMetaObject::invokeMethod(qApp, &report_and_quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report_and_quit() {
        const bench::StartupReport report{bench::own_status_kb(u"VmHWM"_qs),
                                          bench::own_status_kb(u"VmRSS"_qs), bench::own_cpu_us()};
        std::puts(qPrintable(bench::format_ready_line(report)));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

// Runs at the end of the application object's constructor, before main() goes on.
void watch_for_first_paint() {
    bench::quiet_raise_warning();
    qApp->installEventFilter(new FirstPaint(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_for_first_paint)
