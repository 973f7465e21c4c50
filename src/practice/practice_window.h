#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>

#include "meter/dial.h"
#include "meter/range_table.h"
#include "meter/swept_needle.h"
#include "meter_window/meter_controls.h"
#include "practice/practice_layout.h"
#include "practice/practice_model.h"

namespace practice {

// The practice window, a view of the practice model. The pupil connects a terminal (a click on it,
// or ↑ and ↓), and the needle swings to what the hidden quantity gives on it; the keypad edits the
// entry box; 入　　力 hands the entry to the model, and the window shows what it answers: the
// mark, what went wrong, and the worked reading with its ticks lit on the dial. 次 takes the
// connection away, so the needle returns to zero while the next question is asked.
//
// One needle stands on the dial at all times. A sweep asks the model where to go before every
// step, so a terminal chosen while the needle moves turns it where it is, and no second sweep
// starts over the first.
class PracticeWindow : public PracticeLayout {
    Q_OBJECT

public:
    PracticeWindow(platform::Runtime& runtime, PracticeModel& model);

    void quitClicked() override;
    void nextClicked() override;
    void enterClicked() override;
    void againClicked() override;
    void copyClicked() override;
    void instrumentClicked(int index) override;
    // プリントを作る: asks which sheet to make, beginning on the instrument in the window, then
    // saves it where the teacher says (in the browser, downloads it). The round goes on as it
    // was.
    void printClicked();
    // A click on the terminal in `slot`, counted from the left.
    void terminalClicked(int slot);
    // ↓ connects the next smaller terminal, ↑ the next larger; with none connected, either
    // connects the largest, where a pupil is taught to begin.
    void stepTerminal(int direction);

    void setLightView(bool light) override;
    void setFurigana(bool on) override;

    static constexpr std::chrono::milliseconds kStep{100};

    // The ticks lit on the dial, by divisions from zero; empty when none is.
    std::span<const int> litTicks() const { return {lit_.data(), litCount_}; }

signals:
    // 終　了: the pupil closes the practice.
    void left();
    // つなぎ方の練習: the pupil asks for the connection practice on the instrument under way.
    void wiringAsked(const meter::Instrument& instrument);

protected:
    void onActivated() override;
    void closedFromFrame() override;

private:
    void startRound(const Instrument& instrument);
    void placeTerminals();
    void drawMeter();
    void moveNeedle();
    void light(std::span<const int> ticks);
    void showTerminals();
    void showTexts();
    void showOutcome(const PracticeModel::Outcome& outcome);
    void showSummary();
    void showPhase();

    PracticeModel& model_;
    meter_window::NeedleSweep sweep_;
    meter_window::TerminalSpots terminals_{};
    std::array<int, 2> lit_{};
    std::size_t litCount_ = 0;
};

}  // namespace practice
