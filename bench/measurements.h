#pragma once

#include <QString>
#include <memory>

#include "platform/pause.h"

namespace bench {

// How much longer than asked the trainer's 0.1 s pause lasts.
struct PauseOvershoot {
    int pauses = 0;
    double median_ms = 0;
    double max_ms = 0;
};
PauseOvershoot measure_pause_overshoot(int pauses);

// The processor time the first sweep of a quiz costs against the wall time it lasts.
struct SweepLoad {
    int steps = 0;
    double wall_s = 0;
    double cpu_s = 0;
    double coreShare() const { return cpu_s / wall_s; }
};
SweepLoad measure_sweep(std::unique_ptr<platform::Pause> pause, int position);

// From starting a helper program to its first painted window, over several starts.
struct Startup {
    int runs = 0;
    int failures = 0;  // starts that never reported a painted window
    double median_ms = 0;
    double median_peak_rss_mib = 0;
    double median_rss_mib = 0;
};
Startup measure_startup(const QString& helper, int runs);

}  // namespace bench
