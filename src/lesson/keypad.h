#pragma once

#include <QString>

namespace lesson::keypad {

inline constexpr int kClear = 10;
inline constexpr int kPoint = 11;

// The entry box's text after the key `index` (0 to 9 the digits, 10 クリア, 11 the point): a digit
// goes in with its sign position, a blank, as the runtime writes a number; the point as a full
// stop. The text itself is the keypad's whole state.
QString press(const QString& text, int index);

}  // namespace lesson::keypad
