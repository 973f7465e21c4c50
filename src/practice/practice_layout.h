#pragma once

#include "meter_window/meter_window.h"

namespace practice {

// The practice window's layout: the textbook meter on the left, large enough to read a tenth of
// a division, with the leads of its terminals running up out of it; the question, the pupil's
// connection, the marking and the worked reading on the right, over the keypad of the quiz
// window; the record rows of the ten questions along the bottom, as in the quiz window. Its
// buttons are tall enough to tap when a browser fits the window into a 1024 × 768 page.
class PracticeLayout : public meter_window::MeterWindow {
    Q_OBJECT

public:
    PracticeLayout(platform::Runtime& runtime, meter_window::MeterRound& round);

    static constexpr QSize kClientSize{900, 580};
    // With ふりがな on: taller, so that every line has room for its ふりがな over it.
    static constexpr QSize kRubySize{900, 676};

protected:
    // The title, the meter and the instrument buttons of `instrument`.
    void showInstrument(const meter::Instrument& instrument) override;
    // The controls' colours of the light view (dark on white), or of the dark one.
    void colourControls(bool light) override;

    QPushButton* printButton = nullptr;   // プリントを作る
    QPushButton* wiringButton = nullptr;  // つなぎ方の練習

private:
    // Built by the table of every control, which also gives the record rows' places.
    PracticeLayout(platform::Runtime& runtime, meter_window::MeterRound& round,
                   const std::vector<controls::Control>& table);
};

}  // namespace practice
