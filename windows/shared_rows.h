#pragma once

#include <QLineEdit>
#include <span>
#include <vector>

#include "windows/control_table.h"

// The rows of the quiz window that the practice window shows as well, so that both show the same
// meter captions, keypad and record of marks, placed alike.
namespace windows {

// The entry box, the keypad under it and 入　　力 and 次 under the keypad.
std::span<const Control> entry_and_keypad_rows();
// 問題番号 and 正　　　誤, beside the record rows.
std::span<const Control> record_caption_rows();
// The number and the mark box of every question.
std::vector<Control> record_rows();
std::span<const Control> credit_rows();

// Writes a question's mark into its box, and tells a screen reader which question it marks.
void show_mark(QLineEdit* box, int question, const QString& mark);

}  // namespace windows
