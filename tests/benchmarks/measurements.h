#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "benchmarks/text_costs.h"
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

// A program to start: its file and its arguments.
struct Command {
    QString program;
    QStringList arguments;
};

// From starting a program to its first painted window, for the trainer and for its yardstick,
// started in turn pair after pair, the order swapped from one pair to the next: a machine that
// speeds up or slows down while they run moves both alike, and the ratio of each pair stays
// meaningful. A start that never reported a painted window leaves its whole pair out.
struct StartupPairs {
    int pairs = 0;
    int failures = 0;
    std::vector<double> trainer_ms;
    std::vector<double> yardstick_ms;
    std::vector<double> ratios;  // trainer / yardstick, pair by pair
    // The processor time each took to its first paint, and their ratios.
    std::vector<double> trainer_cpu_ms;
    std::vector<double> yardstick_cpu_ms;
    std::vector<double> cpu_ratios;
    double trainer_peak_rss_mib = 0;  // medians
    double yardstick_peak_rss_mib = 0;
};
// `environment` holds what both programs start with: the platform, and the probe preloaded that
// reports their first paint.
StartupPairs measure_startup_pairs(const Command& trainer, const Command& yardstick,
                                   const QProcessEnvironment& environment, int pairs);

// The text work of each start to its first paint, with its wall time, for the trainer and the
// yardstick started in turn as above; `environment` preloads the text probe beside the first-paint
// probe.
struct TextCostStart {
    double ms = 0;
    TextCosts costs;
};
struct TextCostPairs {
    int failures = 0;
    std::vector<TextCostStart> trainer;
    std::vector<TextCostStart> yardstick;
};
TextCostPairs measure_text_costs(const Command& trainer, const Command& yardstick,
                                 const QProcessEnvironment& environment, int pairs);

// An X server of its own for the start-ups on X11, as bare as a reviewer's: no window manager,
// no desktop. Ends it when it goes.
class VirtualDisplay {
public:
    // Starts `server` (Xvfb) on a free display; empty name() if that did not work.
    explicit VirtualDisplay(const QString& server);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    QString name() const { return name_; }  // ":99", for DISPLAY

private:
    QProcess server_;
    QString name_;
};

}  // namespace bench
