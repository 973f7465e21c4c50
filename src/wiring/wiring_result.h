#pragma once

#include <optional>

#include "results/report.h"
#include "results/result_code.h"
#include "wiring/wiring_model.h"

namespace wiring {

// The round's result as its code carries it, on `day`: none before the round is over. A
// question whose first closing was wrong keeps only how it was connected: the code has no room
// for its reading besides.
std::optional<results::Result> result_of(const WiringModel& model, int day);

// The names of the kinds a result counts, as the two activities' summaries name them.
results::KindNames kind_names();

}  // namespace wiring
