// Times the trainer's drawing, pause, sweep and start-up, and prints a summary for the README.
//
// Options of its own, besides Google Benchmark's:
//   --quick   few repetitions, for the test run (also VOLTMETER_BENCH_QUICK=1)
//   --check   exit with failure when a figure crosses a limit only a regression reaches
//   --startup-only   the start-ups alone, offscreen and on X11
//   --pairs N        pairs of start-ups for each window and platform
//   --text-costs     instead: the time each start-up spends in fontconfig, FreeType and
//                    HarfBuzz, offscreen
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "benchmarks/busy_pause.h"
#include "benchmarks/measurements.h"
#include "benchmarks/startup_probe.h"
#include "benchmarks/summary.h"

namespace {

constexpr std::string_view kQuickFlag = "--quick";
constexpr std::string_view kCheckFlag = "--check";
constexpr std::string_view kStartupOnlyFlag = "--startup-only";
constexpr std::string_view kPairsFlag = "--pairs";
constexpr std::string_view kTextCostsFlag = "--text-costs";
constexpr std::string_view kMinTimeFlag = "--benchmark_min_time";
// Not const: Google Benchmark takes its arguments as argv, an array of char*.
char kQuickMinTime[] = "--benchmark_min_time=0.01";

bench::Settings quick_settings(bench::Settings settings) {
    settings.quick = true;
    settings.pauses = 10;
    settings.startup_pairs = 5;
    // A server of its own would cost the test run more than its figures tell it.
    settings.x11 = false;
    settings.sweep_position = 21;  // 10 steps, one second
    return settings;
}

// Takes this program's own options out of the arguments left for Google Benchmark.
bench::Settings take_settings(std::vector<char*>& args) {
    bench::Settings settings;
    bool quick = qEnvironmentVariableIntValue("VOLTMETER_BENCH_QUICK") == 1;
    bool min_time_given = false;
    std::vector<char*> rest;
    int pairs = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        char* arg = args[i];
        const std::string_view text(arg);
        if (text == kQuickFlag) {
            quick = true;
        } else if (text == kCheckFlag) {
            settings.check = true;
        } else if (text == kStartupOnlyFlag) {
            settings.startup_only = true;
        } else if (text == kTextCostsFlag) {
            settings.text_costs = true;
            settings.startup_only = true;
        } else if (text == kPairsFlag && i + 1 < args.size()) {
            pairs = std::atoi(args[++i]);
        } else {
            min_time_given = min_time_given || text.starts_with(kMinTimeFlag);
            rest.push_back(arg);
        }
    }
    if (quick) {
        settings = quick_settings(settings);
        if (!min_time_given) rest.push_back(kQuickMinTime);
    }
    if (pairs > 0) settings.startup_pairs = pairs;
    args = std::move(rest);
    return settings;
}

QString helper(const char* name) {
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name);
}

// Both programs start with the probe preloaded that reports their first paint, on `platform`,
// and where asked with the one that counts their text work.
QProcessEnvironment startup_environment(const QString& platform, const QString& display,
                                        bool text_costs = false) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_qs, platform);
    if (!display.isEmpty()) environment.insert(u"DISPLAY"_qs, display);
    QString preload = helper("libbench-first-paint.so");
    if (text_costs) preload += u' ' + helper("libbench-text-costs.so");
    environment.insert(u"LD_PRELOAD"_qs, preload);
    return environment;
}

struct Window {
    const char* name;
    QStringList arguments;
};
const Window kWindows[] = {{"menu", {}}, {"practice", {u"--practice"_qs}}};

void measure_text_costs(const bench::Settings& settings, bench::Figures& figures) {
    const QProcessEnvironment environment = startup_environment(u"offscreen"_qs, {}, true);
    const QString trainer = QStringLiteral(VOLTMETER_TRAINER_PATH);
    const QString yardstick = helper("bench-startup-bare");
    for (const Window& window : kWindows) {
        std::fprintf(stderr, "text work, %d pairs, %s\n", settings.startup_pairs, window.name);
        figures.text_costs.push_back(
            {window.name,
             bench::measure_text_costs({trainer, window.arguments}, {yardstick, window.arguments},
                                       environment, settings.startup_pairs)});
    }
}

void measure_startups(const bench::Settings& settings, const char* platform, const QString& display,
                      bench::Figures& figures) {
    const QProcessEnvironment environment =
        startup_environment(QString::fromLatin1(platform), display);
    const QString trainer = QStringLiteral(VOLTMETER_TRAINER_PATH);
    const QString yardstick = helper("bench-startup-bare");
    for (const Window& window : kWindows) {
        std::fprintf(stderr, "start-ups, %d pairs, %s on %s\n", settings.startup_pairs, window.name,
                     platform);
        figures.startups.push_back({platform, window.name,
                                    bench::measure_startup_pairs(
                                        {trainer, window.arguments}, {yardstick, window.arguments},
                                        environment, settings.startup_pairs)});
    }
}

bench::Figures measure(const bench::Settings& settings) {
    bench::Figures figures;
    if (!settings.startup_only) {
        std::fprintf(stderr, "pause overshoot, %d pauses\n", settings.pauses);
        figures.pause = bench::measure_pause_overshoot(settings.pauses);
        std::fprintf(stderr, "sweeps with the real and the busy pause\n");
        figures.steady_sweep = bench::measure_sweep(std::make_unique<platform::SteadyPause>(),
                                                    settings.sweep_position);
        figures.busy_sweep =
            bench::measure_sweep(std::make_unique<bench::BusyPause>(), settings.sweep_position);
    }
    if (settings.text_costs) {
        measure_text_costs(settings, figures);
        return figures;
    }
    measure_startups(settings, "offscreen", {}, figures);
    if (!settings.x11) return figures;
    const QString server = QStandardPaths::findExecutable(u"Xvfb"_qs);
    if (server.isEmpty()) {
        figures.x11_missing = "no Xvfb (apt-get install xvfb)";
        return figures;
    }
    const bench::VirtualDisplay display(server);
    if (display.name().isEmpty()) {
        figures.x11_missing = "Xvfb did not start";
        return figures;
    }
    measure_startups(settings, "xcb", display.name(), figures);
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
    if (!settings.startup_only) benchmark::RunSpecifiedBenchmarks(&cases);
    const bench::Figures figures = measure(settings);
    benchmark::Shutdown();

    bench::print_summary(settings, cases, figures);
    if (settings.check && !bench::within_limits(settings, cases, figures)) return 1;
    return 0;
}
