#include "bench/measurements.h"

#include <sys/resource.h>

#include <QGuiApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_quiz.h"
#include "bench/proc_status.h"
#include "bench/stats.h"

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
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr double kKibPerMib = 1024.0;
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
    const double cpu_start = processor_seconds();
    quiz.startQuiz();
    const double cpu = processor_seconds() - cpu_start;
    const double wall = seconds_since(wall_start);
    if (!quiz.awaitingEntry()) std::fprintf(stderr, "the sweep did not reach its question\n");
    return {sweep_steps(position), wall, cpu};
}

Startup measure_startup(const QString& helper, int runs) {
    // The helpers draw on the same kind of screen as this program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_qs, QGuiApplication::platformName());

    std::vector<double> times_ms;
    std::vector<double> peaks_mib;
    std::vector<double> rss_mib;
    Startup result;
    result.runs = runs;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto start = Clock::now();
        process.start(helper, {});
        while (!process.canReadLine() && process.waitForReadyRead(kHelperTimeoutMs)) {
        }
        const double elapsed_ms = seconds_since(start) * 1000;
        const auto report = parse_ready_line(QString::fromUtf8(process.readLine()));
        if (!process.waitForFinished(kHelperTimeoutMs)) {
            process.kill();
            process.waitForFinished();
        }
        if (!report) {
            ++result.failures;
            continue;
        }
        times_ms.push_back(elapsed_ms);
        peaks_mib.push_back(report->peak_rss_kb / kKibPerMib);
        rss_mib.push_back(report->rss_kb / kKibPerMib);
    }
    result.median_ms = median(times_ms);
    result.median_peak_rss_mib = median(peaks_mib);
    result.median_rss_mib = median(rss_mib);
    return result;
}

}  // namespace bench
