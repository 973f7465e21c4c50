#pragma once

#include <QLabel>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>

#include "meter/meter_view.h"
#include "meter/range_table.h"
#include "meter/swept_needle.h"

namespace platform {
class HotSpot;
class Runtime;
}  // namespace platform

// What the practice and the connection practice show of the meter alike: the needle that
// follows the model, the click areas over the terminals, the terminal connected, and the
// summary's table of mistake kinds.
namespace meter_window {

// One sweep at a time for a round: a sweep asks where to go before every step, so a terminal
// chosen while the needle moves turns it where it is, and no second sweep starts over the
// first. A new round, or the end of the program, leaves the sweep under way to return at once.
class NeedleSweep {
public:
    NeedleSweep(platform::Runtime& runtime, std::chrono::milliseconds step,
                std::function<unsigned()> round);

    // Sweeps `needle` to `target`, calling `started` once it is under way. True when the needle
    // got there in the round it started in; false too when a sweep of this round was already
    // going on, which then takes the needle there itself.
    bool run(meter::SweptNeedle& needle, const std::function<double()>& target,
             const std::function<void()>& started);

private:
    bool current(unsigned round) const;

    platform::Runtime& runtime_;
    std::chrono::milliseconds step_;
    std::function<unsigned()> round_;
    // The round whose sweep is under way, 0 when none is.
    unsigned sweeping_ = 0;
};

using TerminalSpots = std::array<platform::HotSpot*, meter::kTerminalCount>;

// A click area over every terminal of the meter, in slots counted from the left, each named
// Terminal_ and its slot.
TerminalSpots make_terminal_spots(QWidget* window, const std::function<void(int)>& clicked);
// A click on a terminal, its post or its caption connects it; a screen reader names it by the
// range of `instrument`.
void place_terminal_spots(const TerminalSpots& spots, const meter::MeterView& view,
                          const meter::Instrument& instrument);

// The unit beside the entry is the one the terminal connected reads in; with none, the dial's.
// The terminal connected shows as connected, or as thrown off the scale.
void show_terminals(QLabel* unit, meter::MeterView& view, const meter::Instrument& instrument,
                    int connected, bool overflowed);

// Marked texts as the rows of a rich-text table, two to a row, in `pixels`-high letters: even a
// round with every kind of mistake fits beside the meter.
QString two_per_row(const QStringList& kinds, int pixels);

}  // namespace meter_window
