#pragma once

// What every activity's round shares: how many questions it asks, what a right entry earns, and
// what moving on from a question leads to. The windows build their record rows from the count;
// changing it here changes every round.
namespace lesson {

inline constexpr int kQuestions = 10;
inline constexpr int kPointsPerRight = 10;

// What 次 led to: nothing (not the phase for it), the next question, or the end of the round.
enum class Advance { Refused, NextQuestion, Over };

// What a question earned. The quiz gives only ○ and ×; the practices also △, for a reading right
// on a larger terminal than needed.
enum class Mark {
    None,   // not marked yet
    Right,  // ○
    Fair,   // △
    Wrong,  // ×
};

}  // namespace lesson
