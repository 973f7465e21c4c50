// Times the trainer's drawing, pause, sweep and start-up, and prints a summary for the README.
//
// Options of its own, besides Google Benchmark's:
//   --quick   few repetitions, for the test run (also VOLTMETER_BENCH_QUICK=1)
//   --check   exit with failure when a figure crosses a limit only a regression reaches
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/busy_pause.h"
#include "bench/measurements.h"
#include "bench/startup_probe.h"
#include "bench/summary.h"

namespace {

constexpr std::string_view kQuickFlag = "--quick";
constexpr std::string_view kCheckFlag = "--check";
constexpr std::string_view kMinTimeFlag = "--benchmark_min_time";
// Not const: Google Benchmark takes its arguments as argv, an array of char*.
char kQuickMinTime[] = "--benchmark_min_time=0.01";

bench::Settings quick_settings(bench::Settings settings) {
    settings.quick = true;
    settings.pauses = 10;
    settings.startups = 5;
    settings.sweep_position = 21;  // 10 steps, one second
    return settings;
}

// Takes this program's own options out of the arguments left for Google Benchmark.
bench::Settings take_settings(std::vector<char*>& args) {
    bench::Settings settings;
    bool quick = qEnvironmentVariableIntValue("VOLTMETER_BENCH_QUICK") == 1;
    bool min_time_given = false;
    std::vector<char*> rest;
    for (char* arg : args) {
        const std::string_view text(arg);
        if (text == kQuickFlag) {
            quick = true;
        } else if (text == kCheckFlag) {
            settings.check = true;
        } else {
            min_time_given = min_time_given || text.starts_with(kMinTimeFlag);
            rest.push_back(arg);
        }
    }
    if (quick) {
        settings = quick_settings(settings);
        if (!min_time_given) rest.push_back(kQuickMinTime);
    }
    args = std::move(rest);
    return settings;
}

QString helper(const char* name) {
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name);
}

bench::Figures measure(const bench::Settings& settings) {
    bench::Figures figures;
    std::fprintf(stderr, "pause overshoot, %d pauses\n", settings.pauses);
    figures.pause = bench::measure_pause_overshoot(settings.pauses);
    std::fprintf(stderr, "sweeps with the real and the busy pause\n");
    figures.steady_sweep =
        bench::measure_sweep(std::make_unique<platform::SteadyPause>(), settings.sweep_position);
    figures.busy_sweep =
        bench::measure_sweep(std::make_unique<bench::BusyPause>(), settings.sweep_position);
    std::fprintf(stderr, "start-ups, %d of each program\n", settings.startups);
    figures.program = bench::measure_startup(helper("bench-startup-program"), settings.startups);
    figures.bare = bench::measure_startup(helper("bench-startup-bare"), settings.startups);
    return figures;
}

}  // namespace

int main(int argc, char* argv[]) {
    bench::quiet_raise_warning();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
    QApplication::setQuitOnLastWindowClosed(false);

    std::vector<char*> args(argv, argv + argc);
    const bench::Settings settings = take_settings(args);
    int bench_argc = static_cast<int>(args.size());
    benchmark::Initialize(&bench_argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(bench_argc, args.data())) return 2;

    bench::CollectingReporter cases;
    benchmark::RunSpecifiedBenchmarks(&cases);
    const bench::Figures figures = measure(settings);
    benchmark::Shutdown();

    bench::print_summary(settings, cases, figures);
    if (settings.check && !bench::within_limits(cases, figures)) return 1;
    return 0;
}
