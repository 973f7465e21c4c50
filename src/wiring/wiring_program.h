#pragma once

#include <memory>

#include "wiring/wiring_model.h"

namespace platform {
class Runtime;
}

namespace wiring {

class WiringWindow;

// The connection practice's window and its model. Opened alone (--connect), leaving it ends the
// program; opened from the practice, it only closes.
class WiringProgram {
public:
    enum class Leaving { EndsProgram, ClosesWindow };

    WiringProgram(platform::Runtime& runtime, const Instrument& instrument, Leaving leaving,
                  WiringModel::Draw draw = draw_task);
    ~WiringProgram();

    void start();

    WiringWindow& window() { return *window_; }
    WiringModel& model() { return model_; }

private:
    platform::Runtime& runtime_;
    WiringModel model_;
    std::unique_ptr<WiringWindow> window_;
};

}  // namespace wiring
