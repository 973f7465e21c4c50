#pragma once

#include <QList>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/pause.h"
#include "platform/random_source.h"

namespace platform {

class Form;

// What the program's windows share of the runtime: the pause, the random source and the one way
// to end the program. Tests build one with scripted parts and watch `ended()` instead of exiting.
class Runtime {
public:
    Runtime(std::unique_ptr<Pause> pause, std::unique_ptr<RandomSource> random);
    ~Runtime();

    // The runtime of the real program: paced by the clock, seeded from the clock.
    static std::unique_ptr<Runtime> standard();

    // Waits at least `at_least` with events handled; returns at once after `end()` and after
    // `interruptPauses()`.
    void pause(std::chrono::milliseconds at_least);
    // Makes every pause in progress return at once, nested ones included; pauses begun later wait
    // as usual. For leaving a quiz whose sweeps are still waiting.
    void interruptPauses();
    // How many pauses are waiting, one inside the other.
    int pausing() const { return pausing_; }
    // Runs `action` from the event loop once no pause is waiting any more, so that it does not run
    // nested inside the pauses of whatever was going on before; dropped if `context` is gone.
    void afterPauses(QObject* context, std::function<void()> action);
    RandomSource& random() { return *random_; }

    // Hides every window and stops the program; no handler runs on after it, nor a pause.
    void end();
    bool ended() const { return ended_; }
    // What `end()` does once the windows are hidden: by default it quits the application.
    void setEndAction(std::function<void()> action) { end_action_ = std::move(action); }

    void enrol(Form* form) { forms_.append(form); }
    void withdraw(Form* form) { forms_.removeAll(form); }

private:
    std::unique_ptr<Pause> pause_;
    std::unique_ptr<RandomSource> random_;
    std::function<void()> end_action_;
    QList<Form*> forms_;
    bool ended_ = false;
    int pausing_ = 0;
    unsigned interruptions_ = 0;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> after_pauses_;
};

}  // namespace platform
