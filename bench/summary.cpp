#include "bench/summary.h"

#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>

namespace bench {
namespace {

double microseconds(double value, benchmark::TimeUnit unit) {
    return value / benchmark::GetTimeUnitMultiplier(unit) * 1e6;
}

double counter(const CaseFigures& figures, const std::string& name) {
    const auto found = figures.counters.find(name);
    return found == figures.counters.end() ? 0 : found->second;
}

constexpr double kPercent = 100;

void print_case(const CollectingReporter& cases, const char* label, const char* function_name) {
    const auto figures = cases.find(function_name);
    if (!figures) {
        std::printf("  %-38s %12s\n", label, "not run");
        return;
    }
    std::printf("  %-38s %9.1f us %9.1f us", label, figures->real_us, figures->cpu_us);
    if (figures->counters.contains("window_paints")) {
        std::printf("   %5.2f + %5.2f", counter(*figures, "window_paints"),
                    counter(*figures, "control_paints"));
    }
    std::printf("\n");
}

void print_drawing(const CollectingReporter& cases) {
    std::printf("Drawing (Google Benchmark, per operation)\n");
    std::printf("  %-38s %12s %12s   %s\n", "", "wall", "CPU", "paints: window + controls");
    print_case(cases, "needle step: line moved (XOR) + repaint", "BM_NeedleStep");
    print_case(cases, "needle moved: its two XOR lines alone", "BM_NeedleXorDraw");
    print_case(cases, "whole dial (scale + body), no repaint", "BM_DialDraw");
    print_case(cases, "quiz start: click to end of 1st sweep", "BM_QuizStart");
    if (const auto step = cases.find("BM_NeedleStep")) {
        std::printf(
            "  repainted per needle step: %.0f px of window (the two lines' boxes: %.0f px)\n",
            counter(*step, "painted_px"), counter(*step, "needle_box_px"));
    }
    std::printf("\n");
}

void print_pause(const PauseOvershoot& pause) {
    std::printf("Pause of 0.1 s (SteadyPause), overshoot over %d pauses\n", pause.pauses);
    std::printf("  %-38s %9.3f ms\n", "median", pause.median_ms);
    std::printf("  %-38s %9.3f ms\n\n", "maximum", pause.max_ms);
}

void print_sweep(const char* label, const SweepLoad& sweep) {
    std::printf("  %-38s %10.2f s %10.3f s %8.1f %%\n", label, sweep.wall_s, sweep.cpu_s,
                sweep.coreShare() * kPercent);
}

void print_sweeps(const Figures& figures) {
    std::printf("Processor during a sweep of %d steps (user + system over wall time)\n",
                figures.steady_sweep.steps);
    std::printf("  %-38s %12s %12s %10s\n", "pause", "wall", "CPU", "of a core");
    print_sweep("SteadyPause (the trainer's)", figures.steady_sweep);
    print_sweep("BusyPause (spinning on the clock)", figures.busy_sweep);
    std::printf("  %-38s %36.0f x\n\n", "ratio busy / steady",
                figures.busy_sweep.coreShare() / figures.steady_sweep.coreShare());
}

void print_startup(const char* label, const Startup& startup) {
    std::printf("  %-38s %9.1f ms %8.1f MiB %8.1f MiB", label, startup.median_ms,
                startup.median_peak_rss_mib, startup.median_rss_mib);
    if (startup.failures > 0) std::printf("   (%d of %d failed)", startup.failures, startup.runs);
    std::printf("\n");
}

void print_startups(const Figures& figures) {
    std::printf("Start-up to the first painted window, median of %d starts\n",
                figures.program.runs);
    std::printf("  %-38s %12s %12s %12s\n", "program", "time", "peak RSS", "RSS");
    print_startup("voltmeter-trainer, its menu", figures.program);
    print_startup("bare 794 x 575 QWidget", figures.bare);
    std::printf("  %-38s %10.2f x %10.2f x %10.2f x\n", "ratio trainer / bare",
                figures.program.median_ms / figures.bare.median_ms,
                figures.program.median_peak_rss_mib / figures.bare.median_peak_rss_mib,
                figures.program.median_rss_mib / figures.bare.median_rss_mib);
}

}  // namespace

// Colours only on a terminal: the output of a test run or a pipe goes into logs and the README.
CollectingReporter::CollectingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // With repetitions the median stands for the case; a single run stands for itself.
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (run.error_occurred || (aggregate && run.aggregate_name != "median")) continue;
        CaseFigures figures{microseconds(run.GetAdjustedRealTime(), run.time_unit),
                            microseconds(run.GetAdjustedCPUTime(), run.time_unit),
                            {}};
        for (const auto& [name, value] : run.counters) figures.counters[name] = value.value;
        cases_[run.run_name.function_name] = std::move(figures);
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<CaseFigures> CollectingReporter::find(const std::string& function_name) const {
    const auto found = cases_.find(function_name);
    if (found == cases_.end()) return std::nullopt;
    return found->second;
}

void print_summary(const Settings& settings, const CollectingReporter& cases,
                   const Figures& figures) {
    std::printf("\nvoltmeter-bench: Qt %s, platform %s, build %s%s\n\n", qVersion(),
                qPrintable(QGuiApplication::platformName()), VOLTMETER_BENCH_BUILD_TYPE,
                settings.quick ? ", quick mode" : "");
    print_drawing(cases);
    print_pause(figures.pause);
    print_sweeps(figures);
    print_startups(figures);
}

bool within_limits(const CollectingReporter& cases, const Figures& figures) {
    constexpr double kMaxSweepCoreShare = 0.10;  // the real pause sleeps; 1 % is typical
    // A step moves the needle: two lines and their repaint, a hundred or two microseconds of the
    // processor. Its wall time, under a test run's other processes, is no measure of the code.
    constexpr double kMaxNeedleStepCpuUs = 1000;
    constexpr double kMinWindowPaintsPerStep = 0.99;

    bool held = true;
    const auto require = [&](bool ok, const char* what) {
        if (!ok) std::printf("LIMIT CROSSED: %s\n", what);
        held = held && ok;
    };
    require(figures.steady_sweep.coreShare() <= kMaxSweepCoreShare,
            "a sweep with the real pause keeps more than 10 % of a core busy");
    const auto step = cases.find("BM_NeedleStep");
    require(step.has_value(), "the needle step benchmark did not run");
    if (step) {
        require(step->cpu_us <= kMaxNeedleStepCpuUs,
                "a needle step takes more than 1 ms of the processor");
        require(counter(*step, "window_paints") >= kMinWindowPaintsPerStep,
                "a needle step does not repaint the window, so its time measures nothing");
        // The boxes of the two lines overlap by the pivot: what a step repaints of the window
        // stays within their sum, far below the window's own pixels.
        require(counter(*step, "painted_px") <= counter(*step, "needle_box_px"),
                "a needle step repaints more of the window than its two lines");
    }
    require(figures.program.failures == 0 && figures.bare.failures == 0,
            "a start-up helper did not report a painted window");
    return held;
}

}  // namespace bench
