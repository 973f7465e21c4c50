#include "quiz/program.h"

#include "quiz/form2.h"
#include "quiz/menu.h"

namespace quiz {

Program::Program(platform::Runtime& runtime)
    : runtime_(runtime), menu_(std::make_unique<Menu>(*this)) {}

Program::~Program() = default;

void Program::start() { menu_->Show(); }

Form2& Program::form2() {
    if (!form2_) {
        form2_ = std::make_unique<Form2>(*this, model_);
        form2_->load();
    }
    return *form2_;
}

}  // namespace quiz
