/*
 * Loads the practice window on construction, shows it on start() and ends the runtime when the
 * window is left.
 */
#include "practice/practice_program.h"

#include "platform/runtime.h"
#include "practice/practice_window.h"

namespace practice {

PracticeProgram::PracticeProgram(platform::Runtime& runtime, const Instrument& instrument)
    : runtime_(runtime),
      model_(instrument),
      window_(std::make_unique<PracticeWindow>(runtime, model_)) {
    QObject::connect(window_.get(), &PracticeWindow::left, [this] { runtime_.end(); });
    window_->load();
}

// Defined here because destroying the unique_ptr needs PracticeWindow as a complete type.
PracticeProgram::~PracticeProgram() = default;

void PracticeProgram::start() { window_->show(); }

}  // namespace practice
