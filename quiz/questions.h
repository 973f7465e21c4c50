#pragma once

namespace quiz {

// How many questions a quiz asks, and what a right entry earns. The quiz window builds its record
// rows from the count; changing it here changes every quiz.
inline constexpr int kQuestions = 10;
inline constexpr int kPointsPerRight = 10;

}  // namespace quiz
