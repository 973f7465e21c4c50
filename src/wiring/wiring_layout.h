#pragma once

#include "meter_window/meter_window.h"
#include "wiring/diagram_view.h"
#include "wiring/zero_screw.h"

namespace wiring {

// `marked` with ふりがな over the names in it that carry none of their own: the circuit's parts
// and sources, and the meters.
QString names_with_furigana(const QString& marked);

// The connection practice's layout: the meter on the left as the practice shows it, with its
// 調節ねじ under the pivot; the circuit in the middle, over the question, the pupil's connection,
// the marking and the worked reading; on the right the switch, the instruments and the keypad.
// The record rows of the ten questions stand under the meter. Its buttons are tall enough to
// tap when a browser fits the window into a 1024 × 768 page.
class WiringLayout : public meter_window::MeterWindow {
    Q_OBJECT

public:
    WiringLayout(platform::Runtime& runtime, meter_window::MeterRound& round);

    static constexpr QSize kClientSize{1100, 620};
    // With ふりがな on: taller, so that every line under the circuit has room for its ふりがな.
    static constexpr QSize kRubySize{1100, 676};
    static constexpr QRect kDiagramAt{500, 60, 380, 285};
    static constexpr QRect kScrewAt{206, 438, 84, 40};

protected:
    void showInstrument(const meter::Instrument& instrument) override;
    // The light view (dark on white) for a projector, or the dark one again.
    void colourControls(bool light) override;

    QPushButton* switchButton = nullptr;  // スイッチを入れる / 切る
    DiagramView* diagram = nullptr;
    ZeroScrew* screw = nullptr;

private:
    // Built by the table of every control, which also gives the record rows' places.
    WiringLayout(platform::Runtime& runtime, meter_window::MeterRound& round,
                 const std::vector<controls::Control>& table);
};

}  // namespace wiring
