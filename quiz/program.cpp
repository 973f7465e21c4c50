#include "quiz/program.h"

#include "platform/runtime.h"
#include "quiz/menu.h"
#include "quiz/quiz_window.h"

namespace quiz {

Program::Program(platform::Runtime& runtime)
    : runtime_(runtime), menu_(std::make_unique<Menu>(runtime)) {
    QObject::connect(menu_.get(), &Menu::rangeChosen, [this](int range_no) { openQuiz(range_no); });
    QObject::connect(menu_.get(), &Menu::endChosen, [this] { runtime_.end(); });
}

Program::~Program() = default;

void Program::start() { menu_->show(); }

QuizWindow& Program::quizWindow() {
    if (!quizWindow_) {
        quizWindow_ = std::make_unique<QuizWindow>(runtime_, model_);
        QObject::connect(quizWindow_.get(), &QuizWindow::backToMenu, [this] { menu_->show(); });
        QObject::connect(quizWindow_.get(), &QuizWindow::quizOver, [this] { runtime_.end(); });
        quizWindow_->load();
    }
    return *quizWindow_;
}

void Program::openQuiz(int range_no) {
    model_.choose(range_no);
    quizWindow().show();
}

}  // namespace quiz
