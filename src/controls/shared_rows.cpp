/*
 * Holds the fixed tables of the entry box, keypad, captions and credit, builds the record rows
 * from the question count, and works out moved positions. place_keypad rewrites one Control in
 * place, while record_ruby_places leaves its table alone and returns new rectangles. Both
 * recognise a control by its name, so the names in the tables and the literals in place_keypad
 * must stay equal. The tables hold twips; the positions passed to these two functions are pixels.
 */
#include "controls/shared_rows.h"

#include <iterator>
#include <string_view>

#include "controls/layout_colours.h"
#include "lesson/keypad.h"
#include "lesson/round.h"

namespace controls {
namespace {

using namespace colours;

// The record rows: a box for every question, each overlapping its neighbour by one pixel, between
// the rows' captions and the buttons under the keypad.
constexpr int kRecordLeft = 1440;
constexpr int kRecordPitch = 480;
constexpr int kRecordBox = 495;
constexpr int kRecordRight = 8160;  // where 入　　力 begins
// With 10 questions the last box ends at 1440 + 480 × 9 + 495 = 6255. Thirteen would still fit,
// ending at 7695; fourteen would end at 8175 and stop the build.
static_assert(kRecordLeft + kRecordPitch * (lesson::kQuestions - 1) + kRecordBox <= kRecordRight,
              "the record rows of this many questions run under the buttons at their right");
const char* const kQuestionNumbers[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "10"};
const char* const kQuestionNames[] = {"問題1", "問題2", "問題3", "問題4", "問題5",
                                      "問題6", "問題7", "問題8", "問題9", "問題10"};
// The arrays take their size from their initialisers, so a missing entry fails here instead of
// becoming a null pointer.
static_assert(std::size(kQuestionNumbers) == lesson::kQuestions &&
                  std::size(kQuestionNames) == lesson::kQuestions,
              "the record rows need a number and a name for every question");

// The rows' names: every window names them as the quiz window always has.
constexpr const char* kNumberRow = "Text3";
constexpr const char* kMarkRow = "Text4";

// Tab indices of the record rows: the first five count down towards the front of the order, the
// last five come near its end.
int number_tab(int i) { return i < 5 ? 13 - i : 43 + i; }
// With number_tab this fills 4 to 13 and 48 to 57 without a duplicate: question 1 gets 13 and 8,
// question 6 gets 48 and 53. An eleventh question would collide, its mark taking 58, which 次 has.
int mark_tab(int i) { return i < 5 ? 8 - i : 48 + i; }

// clang-format off
const Control kEntryAndKeypad[] = {
    {.kind = Kind::TextBox, .name = "Text8", .at = {8160, 4920, 2175, 615}, .font = {20.25, true},
     .tab = 46, .flags = kRightAligned | kHalfWidth, .accessible = "入力欄"},
    // Keypad: a calculator grid, 7 8 9 / 4 5 6 / 1 2 3 / 0 ・ クリア
    {.kind = Kind::Button, .name = "Command2", .index = 7, .text = "７", .at = {8160, 5520, 735, 495}, .font = {14.25, true}, .tab = 38},
    {.kind = Kind::Button, .name = "Command2", .index = 8, .text = "８", .at = {8880, 5520, 735, 495}, .font = {14.25, true}, .tab = 37},
    {.kind = Kind::Button, .name = "Command2", .index = 9, .text = "９", .at = {9600, 5520, 735, 495}, .font = {14.25, true}, .tab = 36},
    {.kind = Kind::Button, .name = "Command2", .index = 4, .text = "４", .at = {8160, 6000, 735, 495}, .font = {14.25, true}, .tab = 41},
    {.kind = Kind::Button, .name = "Command2", .index = 5, .text = "５", .at = {8880, 6000, 735, 495}, .font = {14.25, true}, .tab = 40},
    {.kind = Kind::Button, .name = "Command2", .index = 6, .text = "６", .at = {9600, 6000, 735, 495}, .font = {14.25, true}, .tab = 39},
    {.kind = Kind::Button, .name = "Command2", .index = 1, .text = "１", .at = {8160, 6480, 735, 495}, .font = {14.25, true}, .tab = 44},
    {.kind = Kind::Button, .name = "Command2", .index = 2, .text = "２", .at = {8880, 6480, 735, 495}, .font = {14.25, true}, .tab = 43},
    {.kind = Kind::Button, .name = "Command2", .index = 3, .text = "３", .at = {9600, 6480, 735, 495}, .font = {14.25, true}, .tab = 42},
    {.kind = Kind::Button, .name = "Command2", .index = 0, .text = "０", .at = {8160, 6960, 735, 495}, .font = {14.25, true}, .tab = 45},
    {.kind = Kind::Button, .name = "Command2", .index = 11, .text = "・", .at = {8880, 6960, 735, 495}, .font = {14.25, true}, .tab = 34},
    {.kind = Kind::Button, .name = "Command2", .index = 10, .text = "クリア", .at = {9600, 6960, 735, 495}, .font = {9.75, true}, .tab = 35},

    {.kind = Kind::Button, .name = "Command4", .text = "入{にゅう}　　力{りょく}", .at = {8160, 7440, 2175, 495},
     .font = {14.25, true}, .tab = 33},
    {.kind = Kind::Button, .name = "Command3", .text = "次{つぎ}", .at = {10440, 7440, 735, 495},
     .font = {14.25, true}, .tab = 58},

};
const Control kRecordCaptions[] = {
    {.kind = Kind::Label, .name = "Label8", .text = "問題番号{もんだいばんごう}", .at = {120, 7560, 1335, 375},
     .font = {15.75}, .fore = kYellow, .back = kBlack, .tab = 25},
    {.kind = Kind::Label, .name = "Label9", .text = "正{せい}　　　誤{ご}", .at = {120, 8040, 1335, 375},
     .font = {15.75}, .fore = kYellow, .back = kBlack, .tab = 24},
};
const Control kCredit[] = {
    {.kind = Kind::TextBox, .name = "Text9", .text = "電圧計の読み方　練習ソフト",
     .at = {9000, 8280, 2775, 270}, .font = {8.25}, .tab = 59, .flags = kDisabled},
};
// clang-format on

}  // namespace

// The span views a constant array that lives as long as the program; place_keypad needs a copy of
// a row to change.
std::span<const Control> entry_and_keypad_rows() { return kEntryAndKeypad; }
std::span<const Control> record_caption_rows() { return kRecordCaptions; }
std::span<const Control> credit_rows() { return kCredit; }

// Built afresh on each call, number box then mark box for each question. The two share a
// zero-based index and an accessible name, and the mark box starts without text.
std::vector<Control> record_rows() {
    std::vector<Control> rows;
    for (int i = 0; i < lesson::kQuestions; ++i) {
        const int left = kRecordLeft + kRecordPitch * i;
        rows.push_back({.kind = Kind::TextBox,
                        .name = kNumberRow,
                        .index = i,
                        .text = kQuestionNumbers[i],
                        .at = {left, 7440, kRecordBox, kRecordBox},
                        .font = {18},
                        .tab = number_tab(i),
                        .flags = kDisabled,
                        .accessible = kQuestionNames[i]});
        rows.push_back({.kind = Kind::TextBox,
                        .name = kMarkRow,
                        .index = i,
                        .at = {left, 7920, kRecordBox, kRecordBox},
                        .font = {18},
                        .tab = mark_tab(i),
                        .flags = kDisabled,
                        .accessible = kQuestionNames[i]});
    }
    return rows;
}

// Returns places just for the captions and record boxes found in `table`, in its order; other
// controls are skipped.
std::vector<RubyPlace> record_ruby_places(std::span<const Control> table, int top) {
    constexpr int kCaptionWidth = 106;
    constexpr int kCaptionHeight = 34;
    // The wider caption, starting at 120 twips or 8 pixels, ends at 8 + 106 = 114. The first box,
    // at 1440 twips or 96 pixels, moves to 114 and so just clears it.
    constexpr int kRowsRight = 18;
    // The captions are taken by position, so the number caption must stay first in kRecordCaptions
    // and the mark caption second.
    const std::string_view number_caption = kRecordCaptions[0].name;
    const std::string_view mark_caption = kRecordCaptions[1].name;
    std::vector<RubyPlace> places;
    for (const Control& c : table) {
        const std::string_view name = c.name;
        const QRect plain = c.at.pixels();
        if (name == number_caption) {
            places.push_back(
                {c.name, c.index, {plain.left(), top - 2, kCaptionWidth, kCaptionHeight}});
        } else if (name == mark_caption) {
            // The first caption runs from top - 2 for 34 pixels, so this one begins exactly where
            // it ends.
            places.push_back(
                {c.name, c.index, {plain.left(), top + 32, kCaptionWidth, kCaptionHeight}});
        } else if (name == kNumberRow || name == kMarkRow) {
            // The boxes of a row share one name, so the index is what tells them apart.
            places.push_back({c.name, c.index, plain.translated(kRowsRight, 0)});
        }
    }
    return places;
}

// `question` counts from 0 and must be below lesson::kQuestions, as it indexes the names
// unchecked.
void show_mark(QLineEdit* box, int question, const QString& mark) {
    box->setText(mark);
#if QT_CONFIG(accessibility)
    // Starting from the bare name each time keeps marks from piling up: question 2 with ○ gives
    // 問題3 ○, and an empty mark restores 問題3.
    const QString name = QString::fromUtf8(kQuestionNames[question]);
    box->setAccessibleName(mark.isEmpty() ? name : name + u' ' + mark);
#else
    Q_UNUSED(question);
#endif
}

namespace {

// The keypad's keys, by lesson::keypad's numbering: where each stands on the 3 × 4 grid.
QPoint key_cell(int key) {
    // Zero has to leave before the formula, where (0 - 1) % 3 is -1 and would put it left of the
    // grid.
    if (key == 0) return {0, 3};
    if (key == lesson::keypad::kPoint) return {1, 3};
    if (key == lesson::keypad::kClear) return {2, 3};
    // Rows count from the top, with 7 8 9 in row 0: key 7 gives {0, 0} and key 3 gives {2, 2}.
    return {(key - 1) % 3, 2 - (key - 1) / 3};
}

Twips at_pixels(int x, int y, QSize size) { return Twips::of(QRect(QPoint(x, y), size)); }

}  // namespace

// A control with any other name is left as it was, so whole tables can be passed through row by
// row.
void place_keypad(Control& c, const KeypadPlace& place) {
    const std::string_view name = c.name;
    // The grid has four rows, so with key_top 100 and a pitch of 50 the keys start at 100 to 250
    // and this row at 300.
    const int under = place.key_top + place.key_pitch * 4;
    if (name == "Text8") {
        c.at = at_pixels(place.left, place.entry_top, place.entry);
    } else if (name == "Command2") {
        const QPoint cell = key_cell(c.index);
        c.at = at_pixels(place.left + place.key_columns * cell.x(),
                         place.key_top + place.key_pitch * cell.y(), place.key);
        if (c.index == lesson::keypad::kPoint) c.text = "．";
    } else if (name == "Command4") {
        // One column step plus one key width ends flush with the second column: steps of 60 and
        // keys of 56 give 116.
        c.at = at_pixels(place.left, under,
                         {place.key_columns + place.key.width(), place.key.height()});
    } else if (name == "Command3") {
        c.at = at_pixels(place.left + 2 * place.key_columns, under, place.key);
    }
}

}  // namespace controls
