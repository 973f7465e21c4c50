#pragma once

#include <cstdint>

namespace meter {

// The needle stands at one of 31 positions, 0.05 rad apart: 1 is full scale on the right, 31 is
// zero on the left. One step is a thirtieth of full scale on every range.
inline constexpr int kPositions = 31;
inline constexpr int kZero = 31;
// The dial's arc ends on the left ten positions beyond zero.
inline constexpr int kLeftEnd = 41;

// Where the needle turns and how long it is, in pixels of the quiz window.
inline constexpr std::int16_t kPivotX = 195;
inline constexpr std::int16_t kPivotY = 270;
inline constexpr std::int16_t kNeedleLength = 140;

// Angle of the needle at position p is kFirstAngle + p * kAngleStep, from the positive x axis
// towards the top of the window.
inline constexpr double kFirstAngle = 0.52;
inline constexpr double kAngleStep = 0.05;

// Past full scale the needle can go only so far: the stop stands three divisions beyond it.
inline constexpr double kStopPosition = -2;

}  // namespace meter
