#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "benchmarks/measurements.h"

namespace bench {

// One Google Benchmark case as it ended: times per iteration and its counters.
struct CaseFigures {
    double real_us = 0;
    double cpu_us = 0;
    std::map<std::string, double> counters;
};

// Prints each case as the console reporter does and keeps its figures for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    // By function name, e.g. "BM_NeedleStep"; empty when the case did not run or failed.
    std::optional<CaseFigures> find(const std::string& function_name) const;

private:
    std::map<std::string, CaseFigures> cases_;
};

struct Settings {
    bool quick = false;
    bool check = false;
    bool startup_only = false;  // no drawing, pause or sweep: the start-ups alone
    bool x11 = true;            // the start-ups on an X server of their own too
    // Instead of everything else: where the text work of each start-up goes, offscreen.
    bool text_costs = false;
    int pauses = 100;
    int startup_pairs = 30;
    int sweep_position = 1;  // 30 steps, the longest sweep
};

// One window of the trainer against its yardstick, on one platform.
struct StartupComparison {
    const char* platform;  // "offscreen", "xcb"
    const char* window;    // "menu", "practice"
    StartupPairs pairs;
};

// The same, with the text probe: what each window's first paint asks of the font libraries.
struct TextCostComparison {
    const char* window;
    TextCostPairs pairs;
};

struct Figures {
    PauseOvershoot pause;
    SweepLoad steady_sweep;
    SweepLoad busy_sweep;
    std::vector<StartupComparison> startups;
    std::vector<TextCostComparison> text_costs;
    // Why the start-ups on X11 are missing, when they are.
    const char* x11_missing = nullptr;
};

void print_summary(const Settings& settings, const CollectingReporter& cases,
                   const Figures& figures);

// The limits a clear regression crosses, far beyond the noise of a loaded machine; prints each
// one crossed and returns whether all held.
bool within_limits(const Settings& settings, const CollectingReporter& cases,
                   const Figures& figures);

}  // namespace bench
