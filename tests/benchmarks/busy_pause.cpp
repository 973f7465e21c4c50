/*
 * Handles Qt events over and over until `stop` returns true or the steady clock reaches the
 * deadline.
 */
#include "benchmarks/busy_pause.h"

#include <QCoreApplication>

namespace bench {

void BusyPause::wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) {
    const auto end = std::chrono::steady_clock::now() + at_least;
    while (!stop() && std::chrono::steady_clock::now() < end) QCoreApplication::processEvents();
}

}  // namespace bench
