#pragma once

#include <QApplication>
#include <QStyleFactory>
#include <functional>
#include <memory>
#include <vector>

#include "meter/target.h"
#include "platform/runtime.h"

// A pause of no length that still handles pending events, counts itself and lets a test act at
// that moment, as a pupil's click during a sweep would.
class TestPause : public platform::Pause {
public:
    int count = 0;
    std::function<void()> hook;

    void wait(std::chrono::milliseconds, const std::function<bool()>& stop) override {
        ++count;
        if (hook) hook();
        if (!stop()) QCoreApplication::processEvents();
    }
};

// A runtime for tests: pauses that only handle pending events, needle positions from a script,
// and an end that is recorded instead of quitting the test.
struct TestRuntime {
    TestPause* pause = nullptr;
    platform::ScriptedRandom* random = nullptr;
    int ends = 0;
    std::unique_ptr<platform::Runtime> runtime;

    explicit TestRuntime(std::vector<float> values = {0.5f}) {
        auto scripted = std::make_unique<platform::ScriptedRandom>(std::move(values));
        auto test_pause = std::make_unique<TestPause>();
        random = scripted.get();
        pause = test_pause.get();
        runtime = std::make_unique<platform::Runtime>(std::move(test_pause), std::move(scripted));
        runtime->setEndAction([this] { ++ends; });
    }
    operator platform::Runtime&() { return *runtime; }
};

using meter::value_for_position;

inline std::vector<float> values_for_positions(std::initializer_list<int> positions) {
    std::vector<float> values;
    for (int p : positions) values.push_back(value_for_position(p));
    return values;
}

inline void use_fusion_style() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// A blinking caret is in one picture of a window and not in the next, taken half a second later
// on a busy machine: tests that compare two pictures of a window with a text box in focus keep it
// steady.
inline void steady_caret() { QApplication::setCursorFlashTime(0); }
