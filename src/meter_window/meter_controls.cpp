/*
 * Runs the needle's sweep in timed steps and keeps the terminals' click areas, looks and names in
 * line with the instrument. The spots are made once and placed again for another instrument, since
 * slots stay fixed while the ranges behind them differ. A sweep learns of a changed round through
 * the callback it holds, between two steps.
 */
#include "meter_window/meter_controls.h"

#include "controls/ruby.h"
#include "meter/face.h"
#include "platform/hot_spot.h"
#include "platform/runtime.h"
#include "reading/reading.h"

namespace meter_window {

NeedleSweep::NeedleSweep(platform::Runtime& runtime, std::chrono::milliseconds step,
                         std::function<unsigned()> round)
    : runtime_(runtime), step_(step), round_(std::move(round)) {}

bool NeedleSweep::run(meter::SweptNeedle& needle, const std::function<double()>& target,
                      const std::function<void()>& started) {
    const unsigned round = round_();
    // A round numbered 0 would equal the idle mark and be refused here, so a round needs another
    // number to sweep.
    if (sweeping_ == round) return false;
    // Marked before started() and the pauses, so that a call to run() arriving during either is
    // turned away.
    sweeping_ = round;
    started();
    const bool there = needle.sweepTo(target, [this, round] {
        runtime_.pause(step_);
        return current(round);
    });
    // A sweep of a round gone by leaves the mark of the one under way alone.
    if (!current(round)) return false;
    sweeping_ = 0;
    return there;
}

bool NeedleSweep::current(unsigned round) const { return round == round_() && !runtime_.ended(); }

TerminalSpots make_terminal_spots(QWidget* window, const std::function<void(int)>& clicked) {
    TerminalSpots spots{};
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        auto* spot = new platform::HotSpot(window);
        spot->setObjectName(u"Terminal_"_qs + QString::number(slot));
        spot->raise();
        // The handler outlives this loop and the caller's argument, so it holds copies of both.
        QObject::connect(spot, &QAbstractButton::clicked, window,
                         [clicked, slot] { clicked(slot); });
        spots[static_cast<std::size_t>(slot)] = spot;
    }
    return spots;
}

void place_terminal_spots(const TerminalSpots& spots, const meter::MeterView& view,
                          const meter::Instrument& instrument) {
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        platform::HotSpot* spot = spots[static_cast<std::size_t>(slot)];
        spot->setGeometry(view.terminalArea(slot));
#if QT_CONFIG(accessibility)
        const int range_no = instrument.range_no_at_slot(slot);
        spot->setAccessibleName(QString::fromUtf8(instrument.range(range_no).caption) + u"端子"_qs);
#else
        Q_UNUSED(instrument);
#endif
    }
}

void show_terminals(QLabel* unit, meter::MeterView& view, const meter::Instrument& instrument,
                    int connected, bool overflowed) {
    unit->setText(connected == 0 ? QString::fromUtf8(instrument.face->unit.text)
                                 : reading::full_width_unit(instrument, connected));
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        auto look = meter::TerminalLook::Plain;
        if (instrument.range_no_at_slot(slot) == connected) {
            look = overflowed ? meter::TerminalLook::Overflow : meter::TerminalLook::Connected;
        }
        view.setLook(slot, look);
    }
}

QString two_per_row(const QStringList& kinds, int pixels) {
    QString rows;
    // Three kinds give two rows: 0 with 1, then 2 beside an empty cell.
    for (qsizetype i = 0; i < kinds.size(); i += 2) {
        rows += u"<tr><td>%1</td><td style=\"padding-left:16px\">%2</td></tr>"_qs.arg(
            ruby::plain(kinds[i]).toHtmlEscaped(),
            i + 1 < kinds.size() ? ruby::plain(kinds[i + 1]).toHtmlEscaped() : QString());
    }
    // The pixels go in first: were the rows filled in before them, a "%1" within a kind's text
    // would be replaced too.
    return u"<table cellspacing=\"0\" cellpadding=\"0\" style=\"font-size:%1px\">%2</table>"_qs
        .arg(pixels)
        .arg(rows);
}

}  // namespace meter_window
