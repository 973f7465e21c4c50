#pragma once

#include <optional>

#include "meter/range_table.h"

// The − terminals as every meter activity keeps them: which one a question is begun on, which
// one the arrow keys step to, and what connecting one changes.
namespace marking {

using meter::Instrument;

// The range_no of the largest terminal of `instrument`, where a question is to be begun.
int largest_terminal(const Instrument& instrument);

// The range_no that ↓ (`direction` −1) or ↑ (+1) connects after `connected`: the next smaller
// terminal or the next larger; with none connected, either gives the largest, where a pupil is
// taught to begin. None past the smallest or the largest.
std::optional<int> stepped_terminal(const Instrument& instrument, int connected, int direction);

// Connects `range_no` of `instrument` in place of `connected`, where the needle is then yet to
// come to rest, and notes whether a question's first connection passed over the largest
// terminal. False, changing nothing, for a range_no the instrument lacks or the one connected.
// Whether the new one throws the needle off the scale is for the model to judge, which alone
// knows what the meter measures.
bool connect_terminal(const Instrument& instrument, int range_no, int& connected, bool& settled,
                      bool& not_largest_first);

}  // namespace marking
