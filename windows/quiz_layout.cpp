#include "windows/quiz_layout.h"

#include <vector>

#include "meter/face.h"
#include "windows/layout_colours.h"
#include "windows/shared_rows.h"

namespace windows {
namespace {

using namespace colours;

// The record rows: a box for every question, each overlapping its neighbour by one pixel, between
// the rows' captions and the buttons under the keypad.
constexpr int kRecordLeft = 1440;
constexpr int kRecordPitch = 480;
constexpr int kRecordBox = 495;
constexpr int kRecordRight = 8160;  // where 入　　力 begins
static_assert(kRecordLeft + kRecordPitch * (quiz::kQuestions - 1) + kRecordBox <= kRecordRight,
              "the record rows of this many questions run under the buttons at their right");
const char* const kQuestionNumbers[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "10"};
const char* const kQuestionNames[] = {"問題1", "問題2", "問題3", "問題4", "問題5",
                                      "問題6", "問題7", "問題8", "問題9", "問題10"};
static_assert(std::size(kQuestionNumbers) == quiz::kQuestions &&
                  std::size(kQuestionNames) == quiz::kQuestions,
              "the record rows need a number and a name for every question");

// Tab indices of the record rows: the first five count down towards the front of the order, the
// last five come near its end.
int number_tab(int i) { return i < 5 ? 13 - i : 43 + i; }
int mark_tab(int i) { return i < 5 ? 8 - i : 48 + i; }

// clang-format off
const Control kHeader[] = {
    // Header and question
    {.kind = Kind::Label, .name = "Label11", .text = "電圧計の読み方", .at = {6480, 120, 3615, 615},
     .font = {24, true}, .fore = kYellow, .back = kDarkBlue, .tab = 47, .flags = kCentred},
    {.kind = Kind::Button, .name = "Command1", .text = "終　了", .at = {10320, 120, 1455, 495},
     .font = {15.75, true}, .tab = 0},
    {.kind = Kind::TextBox, .name = "Text5", .text = "流れている電圧は、どれだけですか？",
     .at = {5880, 840, 5895, 495}, .font = {18}, .fore = kDarkBlue, .back = kYellow, .tab = 3,
     .flags = kDisabled},
};
// The range labels come next, one for each range of the range table.
const Control kScoreAndAnswer[] = {
    // Score
    {.kind = Kind::Label, .name = "Label7", .text = "得点　　　　　　点", .at = {9000, 1440, 2775, 495},
     .font = {18, true}, .fore = kPaleCyan, .back = kBlack, .tab = 26},
    {.kind = Kind::TextBox, .name = "Text7", .at = {9960, 1320, 1215, 615}, .font = {18}, .tab = 1,
     .flags = kDisabled | kCentred, .accessible = "得点"},

    // Answer
    {.kind = Kind::TextBox, .name = "Text6", .at = {6840, 3045, 1695, 690}, .font = {27.75},
     .tab = 2, .flags = kCentred, .accessible = "答え"},
    {.kind = Kind::Label, .name = "Label1", .index = 1, .text = "　Ｖ", .at = {8280, 3120, 1095, 615},
     .font = {27.75}, .fore = kWhite, .tab = 23, .flags = kTransparent},
    {.kind = Kind::Label, .name = "Label5", .at = {8040, 3840, 3735, 495}, .font = {15.75},
     .fore = kYellow, .back = kBlack, .tab = 27, .accessible = "正解"},
};
// The entry box, the keypad and the captions of the record rows come next.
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

    {.kind = Kind::Button, .name = "Command4", .text = "入　　力", .at = {8160, 7440, 2175, 495},
     .font = {14.25, true}, .tab = 33},
    {.kind = Kind::Button, .name = "Command3", .text = "次", .at = {10440, 7440, 735, 495},
     .font = {14.25, true}, .tab = 58},

};
const Control kRecordCaptions[] = {
    {.kind = Kind::Label, .name = "Label8", .text = "問題番号", .at = {120, 7560, 1335, 375},
     .font = {15.75}, .fore = kYellow, .back = kBlack, .tab = 25},
    {.kind = Kind::Label, .name = "Label9", .text = "正　　　誤", .at = {120, 8040, 1335, 375},
     .font = {15.75}, .fore = kYellow, .back = kBlack, .tab = 24},
};
const Control kCredit[] = {
    {.kind = Kind::TextBox, .name = "Text9", .text = "電圧計の読み方　練習ソフト",
     .at = {9000, 8280, 2775, 270}, .font = {8.25}, .tab = 59, .flags = kDisabled},
};
// clang-format on

// Where each range's label stands: the first lower down and in a smaller face; every further
// range at the place the second and the third share, where only one label shows at a time.
Control range_label(int i) {
    Control label{.kind = Kind::Label,
                  .name = "Label10",
                  .index = i,
                  .text = meter::kRanges[i].label,
                  .at = {5880, 1530, 3495, 615},
                  .font = {15.75, true},
                  .fore = kPaleCyan,
                  .back = kBlack,
                  .tab = 22 - i,
                  .flags = kHidden};
    if (i == 0) {
        label.at = {6240, 2280, 2295, 375};
        label.font = {18};
    }
    return label;
}

// The meter's captions, white on the drawn meter, where the voltmeter's face prints them: first
// those of the range terminals from the left, with the range table's captions, then ＤＣ＋, the
// scale's numbers from the right, the unit and its underline, and the meter's name. The numbers
// are text boxes, as they have always been in this window.
std::vector<Control> meter_caption_rows() {
    const meter::Face& face = meter::face(meter::kVoltmeter);
    const auto label = [](const char* name, int index, const meter::FaceText& t, int tab) {
        return Control{.kind = Kind::Label,
                       .name = name,
                       .index = index,
                       .text = t.text,
                       .at = Twips::of(t.at),
                       .font = {t.points},
                       .fore = kWhite,
                       .tab = tab,
                       .flags = kTransparent};
    };
    const auto box = [](const char* name, int index, const meter::FaceText& t, int tab) {
        return Control{.kind = Kind::TextBox,
                       .name = name,
                       .index = index,
                       .text = t.text,
                       .at = Twips::of(t.at),
                       .font = {t.points},
                       .fore = kWhite,
                       .back = kBlack,
                       .tab = tab,
                       .flags = kFrameless};
    };
    std::vector<Control> rows;
    for (int t = 0; t < meter::kTerminalCount; ++t) {
        rows.push_back(label("Label4", t, face.captions[static_cast<std::size_t>(t)], 31 - t));
    }
    rows.push_back(label("Label4", meter::kTerminalCount, face.polarity, 28));
    // The numbers are Text2 2 to 6 from the right, as this window has always named them.
    constexpr int kFirstNumber = 2;
    constexpr int kLeftmostTab = 14;
    const int last = static_cast<int>(face.numbers.size()) - 1;
    for (int i = last; i >= 0; --i) {
        rows.push_back(box("Text2", kFirstNumber + last - i,
                           face.numbers[static_cast<std::size_t>(i)], kLeftmostTab + i));
    }
    rows.push_back(box("Text1", -1, face.unit, 19));
    rows.push_back({.kind = Kind::Line,
                    .name = "Line1",
                    .fore = kWhite,
                    .from = TwipsPoint::of(face.underline.p1()),
                    .to = TwipsPoint::of(face.underline.p2()),
                    .thickness = face.underline_width,
                    .accessible = "単位の下線"});
    rows.push_back(label("Label3", -1, face.name, 32));
    return rows;
}

std::vector<Control> quiz_table() {
    std::vector<Control> table(std::begin(kHeader), std::end(kHeader));
    for (int i = 0; i < meter::kRangeCount; ++i) table.push_back(range_label(i));
    table.insert(table.end(), std::begin(kScoreAndAnswer), std::end(kScoreAndAnswer));
    table.insert(table.end(), std::begin(kEntryAndKeypad), std::end(kEntryAndKeypad));
    table.insert(table.end(), std::begin(kRecordCaptions), std::end(kRecordCaptions));
    const std::vector<Control> meter_captions = meter_caption_rows();
    table.insert(table.end(), meter_captions.begin(), meter_captions.end());
    table.insert(table.end(), std::begin(kCredit), std::end(kCredit));
    const std::vector<Control> records = record_rows();
    table.insert(table.end(), records.begin(), records.end());
    return table;
}

}  // namespace

std::span<const Control> entry_and_keypad_rows() { return kEntryAndKeypad; }
std::span<const Control> record_caption_rows() { return kRecordCaptions; }
std::span<const Control> credit_rows() { return kCredit; }

std::vector<Control> record_rows() {
    std::vector<Control> rows;
    for (int i = 0; i < quiz::kQuestions; ++i) {
        const int left = kRecordLeft + kRecordPitch * i;
        rows.push_back({.kind = Kind::TextBox,
                        .name = "Text3",
                        .index = i,
                        .text = kQuestionNumbers[i],
                        .at = {left, 7440, kRecordBox, kRecordBox},
                        .font = {18},
                        .tab = number_tab(i),
                        .flags = kDisabled,
                        .accessible = kQuestionNames[i]});
        rows.push_back({.kind = Kind::TextBox,
                        .name = "Text4",
                        .index = i,
                        .at = {left, 7920, kRecordBox, kRecordBox},
                        .font = {18},
                        .tab = mark_tab(i),
                        .flags = kDisabled,
                        .accessible = kQuestionNames[i]});
    }
    return rows;
}

void show_mark(QLineEdit* box, int question, const QString& mark) {
    box->setText(mark);
#if QT_CONFIG(accessibility)
    const QString name = QString::fromUtf8(kQuestionNames[question]);
    box->setAccessibleName(mark.isEmpty() ? name : name + u' ' + mark);
#else
    Q_UNUSED(question);
#endif
}

void QuizLayout::setMark(int question, const QString& mark) {
    show_mark(Text4[question], question, mark);
}

QuizLayout::QuizLayout(platform::Runtime& runtime)
    : Form(runtime, u"電圧計の読み方"_qs, kClientSize, platform::Frame::Resizable),
      controls_(build(this, quiz_table())) {
    Command1 = controls_.get<QPushButton>(u"Command1"_qs);
    // 終　了 loses the quiz's marks: only a click that aims at it may give it the focus, never
    // Tab, nor the focus passing on from a button that has just been disabled, so that a Space
    // meant for the quiz cannot press it.
    Command1->setFocusPolicy(Qt::ClickFocus);
    Command3 = controls_.get<QPushButton>(u"Command3"_qs);
    Command4 = controls_.get<QPushButton>(u"Command4"_qs);
    for (int k = 0; k < kKeys; ++k) Command2[k] = controls_.get<QPushButton>(u"Command2"_qs, k);
    Text6 = controls_.get<QLineEdit>(u"Text6"_qs);
    Text7 = controls_.get<QLineEdit>(u"Text7"_qs);
    Text8 = controls_.get<QLineEdit>(u"Text8"_qs);
    for (int i = 0; i < quiz::kQuestions; ++i) Text4[i] = controls_.get<QLineEdit>(u"Text4"_qs, i);
    Label5 = controls_.get<QLabel>(u"Label5"_qs);
    for (int i = 0; i < meter::kRangeCount; ++i) {
        Label10[i] = controls_.get<QLabel>(u"Label10"_qs, i);
    }
    Label3 = controls_.get<QLabel>(u"Label3"_qs);
    Line1 = controls_.get<platform::LineControl>(u"Line1"_qs);
}

}  // namespace windows
