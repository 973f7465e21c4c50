/*
 * Owns the model and the window over it; the constructor joins and loads them, and start() shows
 * the window.
 */
#include "wiring/wiring_program.h"

#include "platform/runtime.h"
#include "wiring/wiring_window.h"

namespace wiring {

WiringProgram::WiringProgram(platform::Runtime& runtime, const Instrument& instrument,
                             Leaving leaving, WiringModel::Draw draw)
    : runtime_(runtime),
      model_(instrument, std::move(draw)),
      window_(std::make_unique<WiringWindow>(runtime, model_)) {
    if (leaving == Leaving::EndsProgram) {
        QObject::connect(window_.get(), &WiringWindow::left, [this] { runtime_.end(); });
    }
    window_->load();
}

// Defined here because unique_ptr needs the complete WiringWindow to delete it.
WiringProgram::~WiringProgram() = default;

void WiringProgram::start() { window_->show(); }

}  // namespace wiring
