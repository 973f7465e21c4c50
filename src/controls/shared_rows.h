#pragma once

#include <QLineEdit>
#include <span>
#include <vector>

#include "controls/control_table.h"
#include "controls/furigana_layout.h"

// The rows of the quiz window that the practice window shows as well, so that both show the
// keypad and the record of marks placed alike, and the meter's captions in the same shape.
namespace controls {

// The keys of the keypad: the ten digits, クリア and the point, numbered as lesson::keypad numbers
// them.
inline constexpr int kKeys = 12;

// The entry box, the keypad under it and 入　　力 and 次 under the keypad.
std::span<const Control> entry_and_keypad_rows();
// 問題番号 and 正　　　誤, beside the record rows.
std::span<const Control> record_caption_rows();
// The number and the mark box of every question.
std::vector<Control> record_rows();
std::span<const Control> credit_rows();

// Where the record rows and their captions stand with ふりがな on, in a window whose `table`
// places them: 正　　　誤 is wider than its label, so the captions, at `top`, take more room, and
// the rows move right to stand clear of them.
std::vector<RubyPlace> record_ruby_places(std::span<const Control> table, int top);

// Where the practices put the entry box and the keypad for keys larger than the quiz's, in
// pixels: the entry at the top left, a 3 × 4 grid of keys under it, 入　　力 under the first two
// columns and 次 under the third.
struct KeypadPlace {
    int left = 0;
    int entry_top = 0;
    QSize entry;
    int key_top = 0;
    int key_pitch = 0;    // from a row of keys to the next
    int key_columns = 0;  // from a column of keys to the next
    QSize key;
};

// Moves `c`, if it is the entry box, a key, 入　　力 or 次, to where `place` has it; the point
// key then shows the decimal point as a pupil writes it, not the middle dot of the quiz's key.
void place_keypad(Control& c, const KeypadPlace& place);

// Writes a question's mark into its box, and tells a screen reader which question it marks.
void show_mark(QLineEdit* box, int question, const QString& mark);

}  // namespace controls
