#pragma once

#include <QApplication>
#include <QStyleFactory>
#include <memory>
#include <vector>

#include "platform/runtime.h"

// A runtime for tests: pauses that only handle pending events, needle positions from a script,
// and an end that is recorded instead of quitting the test.
struct TestRuntime {
    platform::ScriptedRandom* random = nullptr;
    int ends = 0;
    std::unique_ptr<platform::Runtime> runtime;

    explicit TestRuntime(std::vector<float> values = {0.5f}) {
        auto scripted = std::make_unique<platform::ScriptedRandom>(std::move(values));
        random = scripted.get();
        runtime = std::make_unique<platform::Runtime>(std::make_unique<platform::ImmediatePause>(),
                                                      std::move(scripted));
        runtime->setEndAction([this] { ++ends; });
    }
    operator platform::Runtime&() { return *runtime; }
};

// The random value that makes the needle stop at `position` (1 to 29).
inline float value_for_position(int position) { return (position + 0.5f) / 30.0f; }

inline void use_fusion_style() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
