#pragma once

#include <QPointF>

#include "wiring/wiring_layout.h"
#include "wiring/wiring_model.h"

namespace wiring {

// The connection practice's window, a meter window over its model. With the switch open the
// pupil turns the 調節ねじ, clicks where the meter goes (a wire, or two points), clicks which of
// its ends is the + terminal, and connects a − terminal; スイッチを入れる closes the switch, and
// the needle shows what the solver worked out. Connected right, the pupil reads it as in the
// practice; otherwise the window names the mistake and the switch is to be opened again.
class WiringWindow : public WiringLayout {
    Q_OBJECT

public:
    WiringWindow(platform::Runtime& runtime, WiringModel& model);

    void switchClicked();
    // A click on the circuit, in the drawing's design units.
    void circuitClicked(QPointF at);
    void screwTurned(int tenths);

    DiagramView& circuitView() { return *diagram; }

protected:
    void showQuestion() override;
    QString outcomeLines(const meter_window::Marked& marked, const QString& said) const override;
    SummaryText summaryText() const override;
    std::optional<results::Result> result(int day) const override;
    void roundStarted() override;
    void questionAsked() override;
    void showOwnPhase() override;
    bool ownFocusLeaving() const override;
    void showMarked(QLabel* label, const QString& marked) override;
    void showFurigana(bool on) override;

private:
    // Straight to where it rests: the screw turns it by a tenth at a time, too little to sweep.
    void placeNeedle();
    void showCircuit();
    // What is yet to be done before the switch may be closed.
    QString missing() const;

    WiringModel& model_;
    circuit::Circuit shown_;
};

}  // namespace wiring
