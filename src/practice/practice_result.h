#pragma once

#include <optional>

#include "practice/practice_model.h"
#include "results/result_code.h"

namespace practice {

// The round's result as its code carries it, on `day`: none before the round is over.
std::optional<results::Result> result_of(const PracticeModel& model, int day);

}  // namespace practice
