#include "windows/practice_layout.h"

#include <vector>

#include "windows/layout_colours.h"
#include "windows/shared_rows.h"

namespace windows {
namespace {

using namespace colours;

constexpr int kMeterDownTwips = PracticeLayout::kMeterDown * kTwipsPerPixel;

// The worked reading, a line under another; the third names the ticks highlighted on the dial and
// shares their colour.
constexpr int kWorkedTop = 3480;
constexpr int kWorkedPitch = 330;
constexpr int kTicksLine = 2;

// clang-format off
const Control kPractice[] = {
    {.kind = Kind::Label, .name = "Title", .text = "電圧計の読み方　練習", .at = {5880, 120, 4320, 615},
     .font = {20.25, true}, .fore = kYellow, .back = kDarkBlue, .flags = kCentred},
    {.kind = Kind::Button, .name = "Command1", .text = "終　了", .at = {10320, 120, 1455, 495},
     .font = {15.75, true}, .tab = 0},
    {.kind = Kind::Label, .name = "Question", .at = {5880, 840, 5895, 720}, .font = {12},
     .fore = kDarkBlue, .back = kYellow, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Connection", .at = {5880, 1650, 5895, 390},
     .font = {15.75, true}, .fore = kPaleCyan, .back = kBlack},
    {.kind = Kind::Label, .name = "Verdict", .at = {5880, 2130, 5895, 450}, .font = {18, true},
     .fore = kYellow, .back = kBlack},
    {.kind = Kind::Label, .name = "Explanation", .at = {5880, 2640, 5895, 780}, .font = {12},
     .fore = kYellow, .back = kBlack, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Summary", .at = {5880, 2640, 5895, 2190}, .font = {12},
     .fore = kWhite, .back = kBlack, .flags = kWordWrap | kHidden},
    {.kind = Kind::Button, .name = "Again", .text = "もう一度", .at = {9600, 2115, 2175, 495},
     .font = {14.25, true}, .tab = 60, .flags = kHidden},
    {.kind = Kind::Label, .name = "Unit", .text = "Ｖ", .at = {10380, 4950, 600, 615},
     .font = {20.25}, .fore = kWhite, .flags = kTransparent},
    {.kind = Kind::Label, .name = "KeyHint",
     .text = "端子をクリックしてつなぎます。↑↓キーでも選べます。",
     .at = {150, 6540, 5700, 330}, .font = {11.25}, .fore = kLightGrey, .back = kBlack},
};
// clang-format on

Control worked_line(int i) {
    return {.kind = Kind::Label,
            .name = "Worked",
            .index = i,
            .at = {5880, kWorkedTop + kWorkedPitch * i, 5895, kWorkedPitch},
            .font = {12},
            .fore = i == kTicksLine ? kLightCyan : kWhite,
            .back = kBlack};
}

std::vector<Control> practice_table() {
    std::vector<Control> table(std::begin(kPractice), std::end(kPractice));
    for (int i = 0; i < PracticeLayout::kWorkedLines; ++i) table.push_back(worked_line(i));
    const auto keypad = entry_and_keypad_rows();
    table.insert(table.end(), keypad.begin(), keypad.end());
    const auto captions = record_caption_rows();
    table.insert(table.end(), captions.begin(), captions.end());
    // The numbers on the dial are the meter's print: nothing to type into, nor to reach by Tab.
    for (Control c : meter_caption_rows(kMeterDownTwips)) {
        if (c.kind == Kind::TextBox) c.flags |= kDisabled;
        table.push_back(c);
    }
    const auto credit = credit_rows();
    table.insert(table.end(), credit.begin(), credit.end());
    const std::vector<Control> records = record_rows();
    table.insert(table.end(), records.begin(), records.end());
    return table;
}

}  // namespace

PracticeLayout::PracticeLayout(platform::Runtime& runtime)
    : Form(runtime, u"電圧計の読み方　練習"_qs, kClientSize, platform::Frame::Resizable),
      controls_(build(this, practice_table())) {
    Command1 = controls_.get<QPushButton>(u"Command1"_qs);
    // As in the quiz: 終　了 ends the round, so only a click aimed at it may give it the focus.
    Command1->setFocusPolicy(Qt::ClickFocus);
    Command3 = controls_.get<QPushButton>(u"Command3"_qs);
    Command4 = controls_.get<QPushButton>(u"Command4"_qs);
    again = controls_.get<QPushButton>(u"Again"_qs);
    for (int k = 0; k < kKeys; ++k) Command2[k] = controls_.get<QPushButton>(u"Command2"_qs, k);
    Text8 = controls_.get<QLineEdit>(u"Text8"_qs);
    for (int i = 0; i < quiz::kQuestions; ++i) Text4[i] = controls_.get<QLineEdit>(u"Text4"_qs, i);
    question = controls_.get<QLabel>(u"Question"_qs);
    connection = controls_.get<QLabel>(u"Connection"_qs);
    verdict = controls_.get<QLabel>(u"Verdict"_qs);
    explanation = controls_.get<QLabel>(u"Explanation"_qs);
    for (int i = 0; i < kWorkedLines; ++i) worked[i] = controls_.get<QLabel>(u"Worked"_qs, i);
    summary = controls_.get<QLabel>(u"Summary"_qs);
    Label3 = controls_.get<QLabel>(u"Label3"_qs);
}

void PracticeLayout::setMark(int question_no, const QString& mark) {
    show_mark(Text4[question_no], question_no, mark);
}

}  // namespace windows
