/*
 * Keeps the figures of the Google Benchmark cases as they are reported, prints them beside the
 * separately measured pause, sweep, start-up and text figures, and holds some of them against
 * fixed limits. The reporter must have received its runs before print_summary or within_limits is
 * called, since both look cases up in it by function name. The settings choose which sections are
 * printed and which limits apply. Section printers hand their rows to smaller helpers, some of
 * which leave the line open for the caller to finish.
 */
#include "benchmarks/summary.h"

#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>

#include "benchmarks/stats.h"

namespace bench {
namespace {

double microseconds(double value, benchmark::TimeUnit unit) {
    // The multiplier is the number of units in a second, so the value passes through seconds: 2 ms
    // / 1000 * 1e6 = 2000 us.
    return value / benchmark::GetTimeUnitMultiplier(unit) * 1e6;
}

// A counter the case never set reads as 0, so a needle step without "window_paints" falls below
// the minimum in within_limits instead of passing unnoticed.
double counter(const CaseFigures& figures, const std::string& name) {
    const auto found = figures.counters.find(name);
    return found == figures.counters.end() ? 0 : found->second;
}

constexpr double kPercent = 100;

void print_case(const CollectingReporter& cases, const char* label, const char* function_name) {
    // The name must match the benchmark function's exactly; a misspelt one prints as "not run",
    // just like a case that was filtered out or failed.
    const auto figures = cases.find(function_name);
    if (!figures) {
        std::printf("  %-38s %12s\n", label, "not run");
        return;
    }
    std::printf("  %-38s %9.1f us %9.1f us", label, figures->real_us, figures->cpu_us);
    // Cases that do not count paints leave these columns blank, where counter() would have shown a
    // misleading 0.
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
    // Shares of 1.0 for the busy pause and 0.01 for the steady one print as 100 x.
    std::printf("  %-38s %36.0f x\n\n", "ratio busy / steady",
                figures.busy_sweep.coreShare() / figures.steady_sweep.coreShare());
}

// A ratio as its median, the middle half of the pairs around it and the whole range: a wide
// spread says the machine was noisy while they ran.
void print_ratio(const char* what, const std::vector<double>& trainer,
                 const std::vector<double>& yardstick, const std::vector<double>& ratios) {
    // The ratio column is the median of the ratios, not the quotient of the two medians beside it,
    // and the two can differ: pairs of 10/10, 20/5 and 30/20 ms have ratios 1, 4 and 1.5, so 1.5
    // is shown although the medians are 20 and 10. No newline is printed, because the wall row
    // still gets its memory columns.
    std::printf("  %-5s %8.1f ms %8.1f ms %7.2f x  [%4.2f - %4.2f]  (%4.2f - %4.2f)", what,
                median(trainer), median(yardstick), median(ratios), quantile(ratios, 0.25),
                quantile(ratios, 0.75), quantile(ratios, 0), quantile(ratios, 1));
}

void print_comparison(const StartupComparison& c) {
    const StartupPairs& p = c.pairs;
    std::printf("  %s, %s", c.window, c.platform);
    if (p.failures > 0) std::printf("   (%d of %d pairs failed)", p.failures, p.pairs);
    std::printf("\n");
    print_ratio("wall", p.trainer_ms, p.yardstick_ms, p.ratios);
    // Peak memory belongs to the start as a whole, so it is printed once, at the end of the wall
    // row, and the CPU row ends without it.
    std::printf("  %6.1f %6.1f\n", p.trainer_peak_rss_mib, p.yardstick_peak_rss_mib);
    print_ratio("CPU", p.trainer_cpu_ms, p.yardstick_cpu_ms, p.cpu_ratios);
    std::printf("\n");
}

void print_startups(const Settings& settings, const Figures& figures) {
    std::printf(
        "Start-up to the first painted window: the trainer through its own main() against a bare\n"
        "window of the same size with one Japanese caption in the same face, %d pairs started in\n"
        "turn; medians, the ratio with its middle half [ ] and its range ( ), peak RSS in MiB\n",
        settings.startup_pairs);
    std::printf("  %-5s %11s %11s %9s  %-13s  %-13s %6s %6s\n", "", "trainer", "yardstick", "ratio",
                "[middle half]", "(range)", "peak", "bare");
    for (const StartupComparison& c : figures.startups) print_comparison(c);
    if (figures.x11_missing) std::printf("  X11 not measured: %s\n", figures.x11_missing);
}

constexpr double kMsPerUs = 1e-3;

// Each tally leaves out the time of the counted calls nested in it, so the works can be added up
// without counting any time twice.
double text_ms(const TextCosts& costs) {
    long us = 0;
    for (const TextTally& tally : costs) us += tally.us;
    return us * kMsPerUs;
}

// The medians of one kind of text work over a program's starts.
struct TextMedians {
    double calls = 0;
    double ms = 0;
};
// Applies `of` to each start and keeps the order, giving median() a plain list; no starts give an
// empty list, whose median is NaN.
template <typename Of>
std::vector<double> each(const std::vector<TextCostStart>& starts, Of of) {
    std::vector<double> values;
    for (const TextCostStart& start : starts) values.push_back(of(start));
    return values;
}

// `work` indexes the costs in the order of TextWork. The two medians are taken independently, so
// the calls and the time shown in a row may come from different starts.
TextMedians medians(const std::vector<TextCostStart>& starts, std::size_t work) {
    const auto calls = [work](const TextCostStart& s) {
        return static_cast<double>(s.costs[work].calls);
    };
    const auto ms = [work](const TextCostStart& s) {
        return static_cast<double>(s.costs[work].us) * kMsPerUs;
    };
    return {median(each(starts, calls)), median(each(starts, ms))};
}

void print_text_comparison(const TextCostComparison& c) {
    const TextCostPairs& p = c.pairs;
    std::printf("  %-26s %20s %20s", c.window, "trainer", "yardstick");
    if (p.failures > 0) std::printf("   (%d pairs failed)", p.failures);
    std::printf("\n");
    // Without a single successful start each median below would be NaN, so the heading with its
    // count of failures is all that is printed.
    if (p.trainer.empty()) return;
    for (std::size_t work = 0; work < kTextWorks; ++work) {
        const TextMedians trainer = medians(p.trainer, work);
        const TextMedians yardstick = medians(p.yardstick, work);
        std::printf("  %-26s %5.0f calls %6.1f ms %5.0f calls %6.1f ms\n",
                    std::string(kTextWorkNames[work]).c_str(), trainer.calls, trainer.ms,
                    yardstick.calls, yardstick.ms);
    }
    const auto text = [](const TextCostStart& s) { return text_ms(s.costs); };
    // The text time is subtracted within each start, before the median is taken. For that reason
    // the medians of text and rest need not add up exactly to the median of the wall time.
    const auto rest = [](const TextCostStart& s) { return s.ms - text_ms(s.costs); };
    const auto wall = [](const TextCostStart& s) { return s.ms; };
    const double trainer_text = median(each(p.trainer, text));
    const double yardstick_text = median(each(p.yardstick, text));
    const double yardstick_wall = median(each(p.yardstick, wall));
    std::printf("  %-26s %20.1f ms %17.1f ms\n", "all of it", trainer_text, yardstick_text);
    std::printf("  %-26s %20.1f ms %17.1f ms\n", "the rest of the start",
                median(each(p.trainer, rest)), median(each(p.yardstick, rest)));
    std::printf("  %-26s %20.1f ms %17.1f ms\n", "wall to the first paint",
                median(each(p.trainer, wall)), yardstick_wall);
    // The least the trainer could take while it shows these texts in these sizes: the
    // yardstick's start and the text work beyond the yardstick's, nothing else of its own.
    std::printf("  %-26s %20.2f x\n\n", "the text work alone",
                (yardstick_wall + trainer_text - yardstick_text) / yardstick_wall);
}

void print_text_costs(const Settings& settings, const Figures& figures) {
    std::printf("Text work to the first paint, offscreen, %d pairs started in turn: the time\n",
                settings.startup_pairs);
    std::printf("inside fontconfig, FreeType and HarfBuzz, less the counted calls each made in\n");
    std::printf(
        "turn, medians. \"The text work alone\": the yardstick's start with the trainer's\n");
    std::printf("extra text work added, against the yardstick's\n");
    for (const TextCostComparison& c : figures.text_costs) print_text_comparison(c);
}

}  // namespace

// Colours only on a terminal: the output of a test run or a pipe goes into logs and the README.
CollectingReporter::CollectingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // With repetitions the median stands for the case; a single run stands for itself.
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        // A failed run is not stored, so find() treats its case as one that never ran. Of the
        // aggregates, the mean, the deviation and the like are passed over, since each would
        // overwrite the median under the same name.
        if (run.error_occurred || (aggregate && run.aggregate_name != "median")) continue;
        CaseFigures figures{microseconds(run.GetAdjustedRealTime(), run.time_unit),
                            microseconds(run.GetAdjustedCPUTime(), run.time_unit),
                            {}};
        for (const auto& [name, value] : run.counters) figures.counters[name] = value.value;
        // The function name leaves out arguments and repetition, so runs that differ only in these
        // share one entry and the last one stored stays. With repetitions that must be the median,
        // which arrives after the single runs.
        cases_[run.run_name.function_name] = std::move(figures);
    }
    // The base class does the console output; without this call the cases would be collected but
    // not shown as they finish.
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
    if (!settings.startup_only) {
        print_drawing(cases);
        print_pause(figures.pause);
        print_sweeps(figures);
    }
    // The text costs take the place of the start-up section; the sections above depend on
    // startup_only alone.
    if (settings.text_costs) {
        print_text_costs(settings, figures);
        return;
    }
    print_startups(settings, figures);
}

bool within_limits(const Settings& settings, const CollectingReporter& cases,
                   const Figures& figures) {
    constexpr double kMaxSweepCoreShare = 0.10;  // the real pause sleeps; 1 % is typical
    // A step moves the needle: two lines and their repaint, a hundred or two microseconds of the
    // processor. Its wall time, under a test run's other processes, is no measure of the code.
    constexpr double kMaxNeedleStepCpuUs = 1000;
    // An average over the steps: 99 window paints in 100 steps still pass.
    constexpr double kMinWindowPaintsPerStep = 0.99;
    // Against its yardstick the menu starts in about 1.2 times its time and the practice in
    // about 1.7, pair by pair, on a loaded machine too; two and a half is no noise but a cost
    // that came in with a change.
    constexpr double kMaxStartupRatio = 2.5;

    bool held = true;
    // Prints the message of a crossed limit and goes on, so that one run reports every crossing.
    // Once `held` is false, no later check can make it true again.
    const auto require = [&](bool ok, const char* what) {
        if (!ok) std::printf("LIMIT CROSSED: %s\n", what);
        held = held && ok;
    };
    // With the start-ups alone there is no needle step to find, and its absence would otherwise
    // count as a crossed limit.
    if (!settings.startup_only) {
        require(figures.steady_sweep.coreShare() <= kMaxSweepCoreShare,
                "a sweep with the real pause keeps more than 10 % of a core busy");
        const auto step = cases.find("BM_NeedleStep");
        require(step.has_value(), "the needle step benchmark did not run");
        // The limits on the step read its figures, so they apply only when it ran; its absence has
        // been reported just above.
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
    }
    for (const StartupComparison& c : figures.startups) {
        // One failed pair is enough to cross this limit, even when the other pairs gave good
        // ratios.
        require(c.pairs.failures == 0 && !c.pairs.ratios.empty(),
                "a start-up did not report a painted window");
        // Written as "not greater" because the median of no ratios is NaN, and a comparison with
        // NaN is false: an empty list passes here and is reported only by the check above.
        require(!(median(c.pairs.ratios) > kMaxStartupRatio),
                "the trainer takes more than 2.5 times as long as a bare window to its first "
                "paint");
    }
    return held;
}

}  // namespace bench
