#pragma once

#include <QList>
#include <chrono>
#include <functional>

class QEventLoop;

namespace platform {

// A wait during which the program stays responsive: window events, clicks included, are handled
// while it lasts. Handlers that run during it may end the program; the pause then returns early.
class Pause {
public:
    virtual ~Pause() = default;
    virtual void wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) = 0;
    // Wakes every wait in progress, nested ones included, to look at its stop condition again.
    virtual void interrupt() {}
};

// Waits on the monotonic clock, asleep in an event loop between events, so that a sweep costs no
// processor time and the change of date at midnight means nothing to it.
class SteadyPause : public Pause {
public:
    void wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) override;
    void interrupt() override;

private:
    QList<QEventLoop*> waiting_;
};

// Handles the pending events once and returns: lets tests run whole quizzes in milliseconds while
// clicks posted during a sweep still run nested in it, as they do for a pupil.
class ImmediatePause : public Pause {
public:
    void wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) override;
};

}  // namespace platform
