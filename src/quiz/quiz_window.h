#pragma once

#include <chrono>
#include <memory>

#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "quiz/quiz_layout.h"
#include "quiz/quiz_model.h"

namespace quiz {

// The quiz window, a view of the quiz model. Data flows one way through it: the keypad edits the
// entry box; the handlers read the controls, tell the model what the pupil did and write back
// what it answers, the mark, the score and the feedback; the needle sweeps show the pupil each
// question and take it away again, while the model is in the phase of the sweep.
//
// 入　　力 is live only in the phase in which the model takes an entry, 次 only in the one in
// which it moves on. Sweeps and pauses let clicks run nested inside them; the model refuses what
// a phase does not allow, and the buttons show the pupil what it will take.
class QuizWindow : public QuizLayout {
    Q_OBJECT

public:
    using Phase = QuizModel::Phase;

    QuizWindow(platform::Runtime& runtime, QuizModel& model);

    void quitClicked();
    void keyClicked(int key);
    void nextClicked();
    void enterClicked();

    // One step of the needle's animation, and the number of steps the correct reading is held.
    static constexpr std::chrono::milliseconds kStep{100};
    static constexpr int kHoldSteps = 30;

    Phase phase() const { return model_.phase(); }
    int score() const { return model_.score(); }
    const meter::FreeNeedle* needle() const { return needle_.get(); }
    QPoint pivot() const { return {meter::kPivotX, meter::kPivotY}; }

signals:
    // 終　了: the pupil leaves the quiz for the menu.
    void backToMenu();
    // 次 after the last question: the program ends.
    void quizOver();

protected:
    void onActivated() override;
    void closedFromFrame() override;

private:
    void askNextQuestion();
    void returnNeedle();

    // Which buttons are live, from the model's phase.
    void showPhase();
    // Whether the quiz with the serial `quiz` is still going on; a sweep or pause of a quiz that
    // has been left stops where it is.
    bool current(unsigned quiz) const;
    // One step's pause (kStep) within `quiz`; false when that quiz is over.
    bool pauseIn(unsigned quiz);

    QuizModel& model_;
    // The quiz's needle, made afresh for every quiz on the surface its show has cleared.
    std::unique_ptr<meter::FreeNeedle> needle_;
};

}  // namespace quiz
