#include "platform/runtime.h"

#include <QCoreApplication>

#include "platform/form.h"

namespace platform {

Runtime::Runtime(std::unique_ptr<Pause> pause, std::unique_ptr<RandomSource> random)
    : pause_(std::move(pause)), random_(std::move(random)), end_action_([] {
          QCoreApplication::quit();
      }) {}

Runtime::~Runtime() = default;

std::unique_ptr<Runtime> Runtime::standard() {
    return std::make_unique<Runtime>(std::make_unique<SteadyPause>(),
                                     std::make_unique<ClockRandom>());
}

void Runtime::pause(std::chrono::milliseconds at_least) {
    if (ended_) return;
    pause_->wait(at_least, [this] { return ended_; });
}

void Runtime::end() {
    if (ended_) return;
    ended_ = true;
    for (Form* form : forms_) form->hide();
    pause_->interrupt();
    end_action_();
}

}  // namespace platform
