#pragma once

#include <chrono>
#include <memory>

#include "meter/needle.h"
#include "meter/tip_table.h"
#include "quiz/quiz_model.h"
#include "windows/quiz_layout.h"

namespace quiz {

// The quiz window, a view of the quiz model. Data flows one way through it: the keypad edits the
// entry box; the handlers read the controls, tell the model what the pupil did and write back
// what it answers, the mark, the score and the feedback; the needle sweeps show the pupil each
// question and take it away again, while the model is in the phase of the sweep.
//
// 入　　力 is live only in the phase in which the model takes an entry, 次 only in the one in
// which it moves on. Sweeps and pauses let clicks run nested inside them; the model refuses what
// a phase does not allow, and the buttons show the pupil what it will take.
class Form2 : public windows::QuizLayout {
    Q_OBJECT

public:
    using Phase = QuizModel::Phase;

    Form2(platform::Runtime& runtime, QuizModel& model);

    void Command1_Click();
    void Command2_Click(int Index);
    void Command3_Click();
    void Command4_Click();

    // One step of the needle's animation, and the number of steps the correct reading is held.
    static constexpr std::chrono::milliseconds kStep{100};
    static constexpr int kHoldSteps = 30;

    Phase phase() const { return model_.phase(); }
    int score() const { return model_.score(); }
    const meter::TipTable& tips() const { return tips_; }
    QPoint pivot() const { return {pivot_x, pivot_y}; }

signals:
    // 終　了: the pupil leaves the quiz for the menu.
    void backToMenu();
    // 次 after the last question: the program ends.
    void quizOver();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void closedFromFrame() override;

private:
    void movements();
    void moveback();
    void t_loop();

    // Which buttons are live, from the model's phase.
    void showPhase();
    // Whether the quiz with the serial `quiz` is still going on; a sweep or pause of a quiz that
    // has been left stops where it is.
    bool current(unsigned quiz) const;
    // One step's pause within `quiz`; false when that quiz is over.
    bool pause_in(unsigned quiz);

    QuizModel& model_;
    // The needle's pivot and length, set by the load.
    std::int16_t pivot_x = 0;
    std::int16_t pivot_y = 0;
    std::int16_t needle_len = 0;
    meter::TipTable tips_;
    std::unique_ptr<meter::Needle> needle_;
};

}  // namespace quiz
