/*
 * Measures pause overshoot, the load of a sweep, and the start-ups of separate programs. The first
 * two run in this process; a start-up launches a child, and the ready line on its standard output
 * stops the clock. Both start-up measurements share one pairing loop, which hands each pair to a
 * callback that either counts a failure or appends to both programs' lists, so equal indexes
 * belong to the same pair. A virtual display must outlive the start-ups that draw on it, as its
 * destructor ends the server.
 */
#include "benchmarks/measurements.h"

#include <sys/resource.h>

#include <QProcess>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "benchmarks/bench_quiz.h"
#include "benchmarks/proc_status.h"
#include "benchmarks/stats.h"
#include "benchmarks/text_costs.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// User and system time of every thread of this process: Qt may do part of the work elsewhere.
double processor_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Dividing by a floating-point 1e6 keeps the fraction: 2 s and 500000 us give 2.5.
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr double kKibPerMib = 1024.0;
constexpr double kUsPerMs = 1000.0;
constexpr int kHelperTimeoutMs = 20'000;

}  // namespace

PauseOvershoot measure_pause_overshoot(int pauses) {
    platform::Runtime runtime(std::make_unique<platform::SteadyPause>(),
                              std::make_unique<platform::ScriptedRandom>(std::vector{0.5f}));
    runtime.setEndAction([] {});
    std::vector<double> overshoot_ms;
    for (int i = 0; i < pauses; ++i) {
        const auto start = Clock::now();
        runtime.pause(quiz::QuizWindow::kStep);
        // Only the excess is kept: a 100 ms step that took 100.3 ms counts as 0.3.
        const std::chrono::duration<double, std::milli> over =
            Clock::now() - start - quiz::QuizWindow::kStep;
        overshoot_ms.push_back(over.count());
    }
    return {pauses, median(overshoot_ms), maximum(overshoot_ms)};
}

SweepLoad measure_sweep(std::unique_ptr<platform::Pause> pause, int position) {
    BenchQuiz quiz(std::move(pause), position);
    // Built beforehand: creating the window is part of the program's start, not of a sweep.
    quiz.form();
    const auto wall_start = Clock::now();
    // Read inside the wall-clock interval at both ends, so the processor time belongs to work done
    // within the wall time it is divided by.
    const double cpu_start = processor_seconds();
    quiz.startQuiz();
    const double cpu = processor_seconds() - cpu_start;
    const double wall = seconds_since(wall_start);
    // Only a message: the figures are returned all the same.
    if (!quiz.awaitingEntry()) std::fprintf(stderr, "the sweep did not reach its question\n");
    return {sweep_steps(position), wall, cpu};
}

namespace {

struct Start {
    double ms = 0;
    std::optional<StartupReport> report;
    std::optional<TextCosts> text;  // where the text probe was preloaded too
};

Start start_once(const Command& command, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Passes the child's error output through, leaving only standard output for the lines parsed
    // below.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = Clock::now();
    process.start(command.program, command.arguments);
    // Data may arrive without a complete line, hence the loop. It ends too when the child exits or
    // stays silent for the timeout, which applies to each wait and not to the whole start.
    while (!process.canReadLine() && process.waitForReadyRead(kHelperTimeoutMs)) {
    }
    // Taken before parsing and before the child exits, so neither counts as start-up time.
    const double elapsed_ms = seconds_since(start) * 1000;
    auto report = parse_ready_line(QString::fromUtf8(process.readLine()));
    if (!process.waitForFinished(kHelperTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    // The text probe reports after the ready line has been flushed, so this second line is read
    // only once the child has ended.
    return {elapsed_ms, report, parse_text_line(process.readLine().toStdString())};
}

// The first start of each reads its files from the disk; the others find them cached.
constexpr int kWarmUpPairs = 1;

// Starts the two in turn `pairs` times, after the warm-up, the order swapped from one pair to the
// next, and hands each pair to `take`, the trainer's start first.
template <typename Take>
void start_pairs(const Command& trainer, const Command& yardstick,
                 const QProcessEnvironment& environment, int pairs, Take take) {
    // Negative rounds are the warm-up. With two pairs, i runs -1, 0, 1: yardstick first (dropped
    // below, as -1 % 2 is -1), then trainer first, then yardstick first.
    for (int i = -kWarmUpPairs; i < pairs; ++i) {
        const bool trainer_first = i % 2 == 0;
        const Start first = start_once(trainer_first ? trainer : yardstick, environment);
        const Start second = start_once(trainer_first ? yardstick : trainer, environment);
        if (i >= 0) take(trainer_first ? first : second, trainer_first ? second : first);
    }
}

}  // namespace

StartupPairs measure_startup_pairs(const Command& trainer, const Command& yardstick,
                                   const QProcessEnvironment& environment, int pairs) {
    StartupPairs result;
    result.pairs = pairs;
    std::vector<double> trainer_peaks;
    std::vector<double> yardstick_peaks;
    start_pairs(trainer, yardstick, environment, pairs,
                [&](const Start& of_trainer, const Start& of_yardstick) {
                    if (!of_trainer.report || !of_yardstick.report) {
                        ++result.failures;
                        return;
                    }
                    result.trainer_ms.push_back(of_trainer.ms);
                    result.yardstick_ms.push_back(of_yardstick.ms);
                    // Divided within the pair, before any median is taken: 300 ms against 200 ms
                    // gives 1.5.
                    result.ratios.push_back(of_trainer.ms / of_yardstick.ms);
                    const double trainer_cpu_ms = of_trainer.report->cpu_us / kUsPerMs;
                    const double yardstick_cpu_ms = of_yardstick.report->cpu_us / kUsPerMs;
                    result.trainer_cpu_ms.push_back(trainer_cpu_ms);
                    result.yardstick_cpu_ms.push_back(yardstick_cpu_ms);
                    result.cpu_ratios.push_back(trainer_cpu_ms / yardstick_cpu_ms);
                    trainer_peaks.push_back(of_trainer.report->peak_rss_kb / kKibPerMib);
                    yardstick_peaks.push_back(of_yardstick.report->peak_rss_kb / kKibPerMib);
                });
    result.trainer_peak_rss_mib = median(trainer_peaks);
    result.yardstick_peak_rss_mib = median(yardstick_peaks);
    return result;
}

TextCostPairs measure_text_costs(const Command& trainer, const Command& yardstick,
                                 const QProcessEnvironment& environment, int pairs) {
    TextCostPairs result;
    start_pairs(trainer, yardstick, environment, pairs,
                [&](const Start& of_trainer, const Start& of_yardstick) {
                    // Stricter than the start-up times: a missing text line on either side also
                    // drops the pair.
                    if (!of_trainer.report || !of_yardstick.report || !of_trainer.text ||
                        !of_yardstick.text) {
                        ++result.failures;
                        return;
                    }
                    result.trainer.push_back({of_trainer.ms, *of_trainer.text});
                    result.yardstick.push_back({of_yardstick.ms, *of_yardstick.text});
                });
    return result;
}

// Xvfb writes the number of the display it found free on the descriptor named, once it takes
// connections.
VirtualDisplay::VirtualDisplay(const QString& server) {
    if (server.isEmpty()) return;
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Descriptor 1 is standard output, so the display number arrives as a line that can be read
    // below.
    server_.start(server, {u"-displayfd"_qs, u"1"_qs, u"-screen"_qs, u"0"_qs, u"1280x1024x24"_qs,
                           u"-nolisten"_qs, u"tcp"_qs});
    while (!server_.canReadLine() && server_.waitForReadyRead(kHelperTimeoutMs)) {
    }
    bool ok = false;
    const int number = QString::fromLatin1(server_.readLine()).trimmed().toInt(&ok);
    // With no line or no number, `ok` is false and the name stays empty, which tells the caller
    // that the server did not start. 99 becomes ":99".
    if (ok) name_ = u":%1"_qs.arg(number);
}

VirtualDisplay::~VirtualDisplay() {
    // Covers a server that was never started as well as one that has already exited.
    if (server_.state() == QProcess::NotRunning) return;
    // Asks first, so that the server can clean up after itself; it is killed only if it outlasts
    // the default wait.
    server_.terminate();
    if (!server_.waitForFinished()) {
        server_.kill();
        server_.waitForFinished();
    }
}

}  // namespace bench
