#pragma once

#include <QPointF>
#include <memory>

#include "meter/free_needle.h"
#include "meter/target.h"
#include "platform/runtime.h"
#include "quiz/quiz_program.h"
#include "quiz/quiz_window.h"

namespace bench {

using meter::value_for_position;

// The steps of the first sweep, from zero up to `position`, one pause each.
constexpr int sweep_steps(int position) { return meter::kZero - position; }

// The whole trainer with a chosen pause and the first needle position fixed, driven by clicks as
// a pupil drives it. Its end only marks the runtime ended, so the benchmark runs on.
class BenchQuiz {
public:
    BenchQuiz(std::unique_ptr<platform::Pause> pause, int position);

    quiz::QuizProgram& program() { return program_; }
    quiz::QuizWindow& form() { return program_.quizWindow(); }

    // Clicks the 300 V button and returns when the first sweep has ended and been painted.
    void startQuiz();
    // Clicks 終　了 on the quiz window, which shows the menu again.
    void backToMenu();
    // Whether the needle stands at the question, waiting for the pupil's entry.
    bool awaitingEntry() { return form().phase() == quiz::QuizWindow::Phase::AwaitingEntry; }

    // A needle of its own on the quiz window, at the quiz's pivot, as long as the quiz's.
    meter::FreeNeedle needle() { return {form(), pivot(), meter::kNeedleLength}; }
    static QPointF pivot() { return {meter::kPivotX, meter::kPivotY}; }

private:
    std::unique_ptr<platform::Runtime> runtime_;
    quiz::QuizProgram program_;
};

// Handles what the last drawing call posted: the repaint of its rectangle, and any repaint that
// handling posted in turn.
void settle();

}  // namespace bench
