#include "bench/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

#include "bench/proc_status.h"

namespace bench {
namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the paint this event starts is finished before the line goes out.
            QMetaObject::invokeMethod(qApp, &report_and_quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report_and_quit() {
        const StartupReport report{own_status_kb(u"VmHWM"_qs), own_status_kb(u"VmRSS"_qs)};
        std::puts(qPrintable(format_ready_line(report)));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

}  // namespace

void report_first_paint(QWidget& window) { new FirstPaint(window); }

namespace {
QtMessageHandler next_handler = nullptr;

void drop_raise_warning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text == u"This plugin does not support raise()"_qs) return;
    next_handler(type, context, text);
}
}  // namespace

void quiet_raise_warning() { next_handler = qInstallMessageHandler(drop_raise_warning); }

}  // namespace bench
