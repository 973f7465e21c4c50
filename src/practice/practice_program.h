#pragma once

#include <memory>

#include "practice/practice_model.h"

namespace platform {
class Runtime;
}

namespace practice {

class PracticeWindow;

// The program opened for practice: the practice window and its model, and nothing else, so that
// leaving the practice ends the program.
class PracticeProgram {
public:
    PracticeProgram(platform::Runtime& runtime, const Instrument& instrument);
    ~PracticeProgram();

    void start();

    PracticeWindow& window() { return *window_; }
    PracticeModel& model() { return model_; }

private:
    platform::Runtime& runtime_;
    PracticeModel model_;
    std::unique_ptr<PracticeWindow> window_;
};

}  // namespace practice
