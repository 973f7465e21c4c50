#include "platform/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace platform {

void SteadyPause::wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) {
    QElapsedTimer clock;
    clock.start();
    // A timer can fire a little early and a nested handler can return late; only the clock
    // decides when the pause is over.
    while (!stop()) {
        const auto left = at_least - std::chrono::milliseconds(clock.elapsed());
        if (left <= std::chrono::milliseconds::zero()) break;
        QEventLoop loop;
        QTimer::singleShot(left, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        waiting_.append(&loop);
        loop.exec();
        waiting_.removeOne(&loop);
    }
}

void SteadyPause::interrupt() {
    for (QEventLoop* loop : waiting_) loop->quit();
}

void ImmediatePause::wait(std::chrono::milliseconds, const std::function<bool()>& stop) {
    if (!stop()) QCoreApplication::processEvents();
}

}  // namespace platform
