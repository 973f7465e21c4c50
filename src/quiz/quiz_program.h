#pragma once

#include <memory>

#include "quiz/quiz_model.h"

namespace platform {
class Runtime;
}

namespace quiz {

class Menu;
class QuizWindow;

// Owns the two windows and the quiz model they share, and connects what each window asks for to
// what follows: a range chosen opens the quiz window, leaving it opens the menu, and either
// window's way out ends the program. The menu exists from the start; the quiz window is created
// on the first range button and then lives, hidden or shown, until the program ends.
class QuizProgram {
public:
    explicit QuizProgram(platform::Runtime& runtime);
    ~QuizProgram();

    void start();

    // ふりがな in both windows: F2 in either switches it in both, and the quiz window made later
    // opens as the menu shows.
    void setFurigana(bool on);
    bool furigana() const { return furigana_; }

    Menu& menu() { return *menu_; }
    QuizWindow& quizWindow();  // creates and loads the quiz window on first use
    QuizWindow* quizWindowIfCreated() { return quizWindow_.get(); }
    QuizModel& model() { return model_; }
    platform::Runtime& runtime() { return runtime_; }

private:
    void openQuiz(int range_no);

    platform::Runtime& runtime_;
    QuizModel model_;
    std::unique_ptr<Menu> menu_;
    std::unique_ptr<QuizWindow> quizWindow_;
    bool furigana_ = false;
};

}  // namespace quiz
