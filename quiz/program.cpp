#include "quiz/program.h"

#include "platform/runtime.h"
#include "quiz/form2.h"
#include "quiz/menu.h"

namespace quiz {

Program::Program(platform::Runtime& runtime)
    : runtime_(runtime), menu_(std::make_unique<Menu>(runtime)) {
    QObject::connect(menu_.get(), &Menu::rangeChosen, [this](int range_no) { openQuiz(range_no); });
    QObject::connect(menu_.get(), &Menu::endChosen, [this] { runtime_.end(); });
}

Program::~Program() = default;

void Program::start() { menu_->show(); }

Form2& Program::form2() {
    if (!form2_) {
        form2_ = std::make_unique<Form2>(runtime_, model_);
        QObject::connect(form2_.get(), &Form2::backToMenu, [this] { menu_->show(); });
        QObject::connect(form2_.get(), &Form2::quizOver, [this] { runtime_.end(); });
        form2_->load();
    }
    return *form2_;
}

void Program::openQuiz(int range_no) {
    model_.choose(range_no);
    form2().show();
}

}  // namespace quiz
