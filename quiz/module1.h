#pragma once

#include <cstdint>

#include "meter/reading_table.h"

namespace quiz {

// The state both windows share, alive for the whole run and all zero when the program starts.
struct Module1 {
    std::int16_t range_no = 0;  // 1 = 300 V, 2 = 15 V, 3 = 3 V
    std::int16_t q_no = 0;      // current question from 0, also the index of its mark box
    std::int16_t target = 0;    // needle position of the current question
    std::int16_t pivot_x = 0;
    std::int16_t pivot_y = 0;
    std::int16_t needle_len = 0;

    meter::ReadingTable readings;  // program-wide, built once by the quiz window's load
};

}  // namespace quiz
