/*
 * Keeps count of the pauses nested in one another, holds back actions until the outermost has
 * returned, and ends the program once. Ending and interrupting both change state first and then
 * wake the waits, whose stop condition reads that state.
 */
#include "platform/runtime.h"

#include <QCoreApplication>
#include <utility>

#include "platform/form.h"

namespace platform {

Runtime::Runtime(std::unique_ptr<Pause> pause, std::unique_ptr<RandomSource> random)
    : pause_(std::move(pause)),
      random_(std::move(random)),
      end_action_([] { QCoreApplication::quit(); }) {}

Runtime::~Runtime() = default;

std::unique_ptr<Runtime> Runtime::standard() {
    return std::make_unique<Runtime>(std::make_unique<SteadyPause>(),
                                     std::make_unique<ClockRandom>());
}

void Runtime::pause(std::chrono::milliseconds at_least) {
    if (ended_) return;
    // An interruption raises the count above this copy, which stops the pause; one begun later
    // copies the new count and waits in full.
    const unsigned interruptions = interruptions_;
    ++pausing_;
    pause_->wait(at_least,
                 [this, interruptions] { return ended_ || interruptions_ != interruptions; });
    if (--pausing_ > 0) return;
    // The list is emptied before anything is posted, so each action is posted once.
    const auto waiting = std::exchange(after_pauses_, {});
    for (const auto& [context, action] : waiting) {
        if (context) QMetaObject::invokeMethod(context, action, Qt::QueuedConnection);
    }
}

void Runtime::interruptPauses() {
    ++interruptions_;
    pause_->interrupt();
}

void Runtime::afterPauses(QObject* context, std::function<void()> action) {
    if (pausing_ > 0) {
        after_pauses_.append({context, std::move(action)});
    } else {
        QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
    }
}

void Runtime::end() {
    if (ended_) return;
    // Set before the windows hide and the end action runs, so a nested call returns at once.
    ended_ = true;
    for (Form* form : forms_) form->hide();
    pause_->interrupt();
    end_action_();
}

}  // namespace platform
