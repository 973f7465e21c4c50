/*
 * Turns the windows' signals into changes of the shared model, of the window shown and of the ふりがな
 * state. A chosen range reaches the model before the quiz window is shown, because the window
 * starts its quiz from the model's range.
 */
#include "quiz/quiz_program.h"

#include "platform/runtime.h"
#include "quiz/menu.h"
#include "quiz/quiz_window.h"

namespace quiz {

QuizProgram::QuizProgram(platform::Runtime& runtime)
    : runtime_(runtime), menu_(std::make_unique<Menu>(runtime)) {
    QObject::connect(menu_.get(), &Menu::rangeChosen, [this](int range_no) { openQuiz(range_no); });
    QObject::connect(menu_.get(), &Menu::endChosen, [this] { runtime_.end(); });
    QObject::connect(menu_.get(), &Menu::furiganaSwitched, [this](bool on) { setFurigana(on); });
}

QuizProgram::~QuizProgram() = default;

void QuizProgram::start() { menu_->show(); }

QuizWindow& QuizProgram::quizWindow() {
    // The signals are connected only on creation, so reopening the window does not make a handler
    // run twice.
    if (!quizWindow_) {
        quizWindow_ = std::make_unique<QuizWindow>(runtime_, model_);
        QObject::connect(quizWindow_.get(), &QuizWindow::backToMenu, [this] { menu_->show(); });
        QObject::connect(quizWindow_.get(), &QuizWindow::quizOver, [this] { runtime_.end(); });
        QObject::connect(quizWindow_.get(), &QuizWindow::furiganaSwitched,
                         [this](bool on) { setFurigana(on); });
        quizWindow_->setFurigana(furigana_);
        quizWindow_->load();
    }
    return *quizWindow_;
}

void QuizProgram::setFurigana(bool on) {
    furigana_ = on;
    menu_->setFurigana(on);
    // Tests the pointer instead of calling quizWindow(), which would create the window just to
    // switch it.
    if (quizWindow_) quizWindow_->setFurigana(on);
}

void QuizProgram::openQuiz(int range_no) {
    model_.choose(range_no);
    quizWindow().show();
}

}  // namespace quiz
