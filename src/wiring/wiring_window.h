#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "meter/swept_needle.h"
#include "meter_window/meter_controls.h"
#include "wiring/wiring_layout.h"
#include "wiring/wiring_model.h"

namespace wiring {

// The connection practice's window, a view of its model. With the switch open the pupil turns
// the 調節ねじ, clicks where the meter goes (a wire for the ammeter, two points for the
// voltmeter), clicks which of its ends is the + terminal, and connects a − terminal; スイッチを
// 入れる closes the switch, and the needle shows what the solver worked out. Connected right, the
// pupil reads it as in the practice; otherwise the window names the mistake and the switch is to
// be opened again.
class WiringWindow : public WiringLayout {
    Q_OBJECT

public:
    WiringWindow(platform::Runtime& runtime, WiringModel& model);

    void quitClicked() override;
    void nextClicked() override;
    void enterClicked() override;
    void againClicked() override;
    void copyClicked() override;
    void instrumentClicked(int index) override;
    void terminalClicked(int slot);
    void stepTerminal(int direction);
    void switchClicked();
    // A click on the circuit, in the drawing's design units.
    void circuitClicked(QPointF at);
    void screwTurned(int tenths);
    void setLightView(bool light) override;
    void setFurigana(bool on) override;

    static constexpr std::chrono::milliseconds kStep{100};

    DiagramView& circuitView() { return *diagram; }
    // The meter the pupil has put in but not yet given its + end.
    const std::optional<circuit::Placed>& pending() const { return pending_; }

signals:
    void left();

protected:
    void onActivated() override;
    void closedFromFrame() override;

private:
    void startRound(const Instrument& instrument);
    void placeTerminals();
    void moveNeedle();
    void placeNeedle();
    void showCircuit();
    void showTerminals();
    void showTexts();
    void showOutcome(const WiringModel::Outcome& outcome);
    void showSummary();
    void showPhase();
    QString missing() const;

    WiringModel& model_;
    meter_window::NeedleSweep sweep_;
    meter_window::TerminalSpots terminals_{};
    std::optional<circuit::Placed> pending_;
    std::optional<circuit::Node> firstPoint_;
    circuit::Circuit shown_;
};

}  // namespace wiring
