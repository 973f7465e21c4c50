#include "practice/practice_layout.h"

#include <string_view>
#include <vector>

#include "controls/layout_colours.h"
#include "controls/read_aloud.h"
#include "controls/ruby_label.h"
#include "controls/shared_rows.h"
#include "meter/textbook.h"

namespace practice {
using namespace controls;
using namespace controls::colours;

namespace {

// The right-hand column, beside the meter.
constexpr int kLeft = 500;
constexpr int kWidth = 392;
// Every button at least this high: at the scale that fits the window into a 1024 × 768 page,
// min(1024 / 900, 768 / 580) = 1.138, that is 45.5 pixels, above the 44 that a finger needs.
constexpr int kButton = 40;
static_assert(fits_a_finger(kButton, PracticeLayout::kClientSize),
              "a button fitted into a 1024 x 768 page stands 44 pixels high or more");

// The worked reading, a line under another; the third names the ticks lit on the dial and
// shares their colour.
constexpr int kWorkedLines = PracticeLayout::kWorkedLines;
constexpr int kWorkedTop = 228;
constexpr int kWorkedPitch = 22;

// The keypad, the entry over it and 入　　力 and 次 under it; the instruments, the sheet and the
// light view beside it.
constexpr int kPadLeft = 660;
constexpr int kEntryTop = 324;
constexpr int kKeyTop = 370;
constexpr int kKeyPitch = 42;
constexpr int kKeyWidth = 76;
constexpr int kKeyColumns = 78;
constexpr int kSideWidth = 150;
constexpr int kSidePitch = 44;
// 読み上げ, where there is a voice: under the side buttons, over the credit line, clear of
// 入　　力. What is left there is one pixel short of a button's height, still enough for a finger.
constexpr int kSpeakTop = kEntryTop + kSidePitch * 4 + kButton + 1;
constexpr int kSpeakHeight = PracticeLayout::kClientSize.height() - kSpeakTop;
static_assert(fits_a_finger(kSpeakHeight, PracticeLayout::kClientSize),
              "読み上げ fitted into a 1024 x 768 page stands 44 pixels high or more");

// With ふりがな on, the right-hand column's lines stand taller, each with a line of ふりがな over
// it: the bands above the entry grow, and everything under them moves down by what they grew.
// On the left the hint under the meter grows into the room above the record rows.
constexpr int kRightDown =
    PracticeLayout::kRubySize.height() - PracticeLayout::kClientSize.height();
constexpr int kRubyLine = 26;  // a line of 12 point text with its ふりがな
constexpr int kRubyWorkedTop = kEntryTop + kRightDown - 4 - kWorkedLines * kRubyLine;
constexpr int kRubyBandsBottom = kEntryTop + kRightDown - 4;
constexpr int kRubyRecordsTop = 496;
static_assert(
    fits_a_finger(kButton, PracticeLayout::kRubySize),
    "with ふりがな, a button fitted into a 1024 x 768 page stands 44 pixels high or more");

// clang-format off
const Control kPractice[] = {
    {.kind = Kind::Label, .name = "Title", .text = "電圧計{でんあつけい}の読{よ}み方{かた}　練習{れんしゅう}", .at = at_px(kLeft, 8, 280, kButton),
     .font = {20.25, true}, .fore = kYellow, .back = kDarkBlue, .flags = kCentred},
    {.kind = Kind::Button, .name = "Command1", .text = "終{しゅう}　了{りょう}", .at = at_px(788, 8, 104, kButton),
     .font = {15.75, true}, .tab = 0},
    {.kind = Kind::Label, .name = "Question", .at = at_px(kLeft, 54, kWidth, 48), .font = {12},
     .fore = kDarkBlue, .back = kYellow, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Connection", .at = at_px(kLeft, 106, kWidth, 26),
     .font = {15.75, true}, .fore = kPaleCyan, .back = kBlack},
    {.kind = Kind::Label, .name = "Verdict", .at = at_px(kLeft, 136, kWidth, 30), .font = {18, true},
     .fore = kYellow, .back = kBlack},
    {.kind = Kind::Label, .name = "Explanation", .at = at_px(kLeft, 170, kWidth, 56), .font = {12},
     .fore = kYellow, .back = kBlack, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Summary", .at = at_px(kLeft, 170, kWidth, 150), .font = {12},
     .fore = kWhite, .back = kBlack, .flags = kWordWrap | kHidden},
    {.kind = Kind::Button, .name = "Again", .text = "もう一度{いちど}", .at = at_px(760, 130, 132, kButton),
     .font = {14.25, true}, .tab = 60, .flags = kHidden},
    {.kind = Kind::Button, .name = "Copy", .text = "結果{けっか}をコピー", .at = at_px(624, 130, 132, kButton),
     .font = {14.25, true}, .tab = 59, .flags = kHidden},
    {.kind = Kind::Button, .name = "Speak", .text = "読{よ}み上{あ}げ", .at = at_px(kLeft, kSpeakTop, kSideWidth, kSpeakHeight),
     .font = {12, true}, .tab = 66, .flags = kHidden},
    {.kind = Kind::Label, .name = "Unit", .text = "Ｖ", .at = at_px(816, kEntryTop, 76, 41),
     .font = {20.25}, .fore = kWhite, .flags = kTransparent},
    {.kind = Kind::Label, .name = "KeyHint",
     .text = "端子{たんし}をクリックしてつなぎます。↑↓キーでも選{えら}べます。",
     .at = at_px(8, 444, 480, 22), .font = {11.25}, .fore = kLightGrey, .back = kBlack},
};
// clang-format on

// The credit: with ふりがな on, its words with their ふりがな, larger, stand in for it where the
// record rows leave room for them.
constexpr const char* kCredit = "電圧計・電流計の読み方　練習ソフト";

constexpr KeypadPlace kKeypad{.left = kPadLeft,
                              .entry_top = kEntryTop,
                              .entry = {152, 41},
                              .key_top = kKeyTop,
                              .key_pitch = kKeyPitch,
                              .key_columns = kKeyColumns,
                              .key = {kKeyWidth, kButton}};

// The quiz window's rows, placed for the practice's larger keys.
void place_shared(Control& c) {
    place_keypad(c, kKeypad);
    if (std::string_view(c.name) == "Text9") {
        // Longer than the side buttons are wide, it ends where they end, clear of 入　　力.
        constexpr int kCreditWidth = 185;
        c.at = at_px(kLeft + kSideWidth - kCreditWidth, 556, kCreditWidth, 18);
        // The practice reads both instruments.
        c.text = kCredit;
    }
}

Control side_button(const char* name, int index, const char* text, int row, double points,
                    int tab) {
    return {.kind = Kind::Button,
            .name = name,
            .index = index,
            .text = text,
            .at = at_px(kLeft, kEntryTop + kSidePitch * row, kSideWidth, kButton),
            .font = {points, true},
            .tab = tab};
}

std::vector<Control> practice_table() {
    std::vector<Control> table(std::begin(kPractice), std::end(kPractice));
    for (int i = 0; i < PracticeLayout::kWorkedLines; ++i)
        table.push_back(
            meter_window::worked_line(i, {kLeft, kWorkedTop, kWidth, kWorkedPitch}, 12));
    const auto keypad = entry_and_keypad_rows();
    table.insert(table.end(), keypad.begin(), keypad.end());
    const auto captions = record_caption_rows();
    table.insert(table.end(), captions.begin(), captions.end());
    const int instruments = static_cast<int>(PracticeLayout::kInstruments.size());
    for (int i = 0; i < instruments; ++i) {
        table.push_back(side_button("Instrument", i, PracticeLayout::kInstruments[i]->marked_name,
                                    i, 14.25, 61 + i));
    }
    table.push_back(side_button("Print", -1, "プリントを作{つく}る", instruments, 12, 63));
    // Beside the record rows, the one place left free: the switch for the pupils who read kana.
    table.push_back({.kind = Kind::Button,
                     .name = "Furigana",
                     .text = "ふりがな",
                     .at = at_px(424, 500, 68, kButton),
                     .font = {10.5, true},
                     .tab = 66});
    table.push_back(side_button("Light", -1, "明{あか}るい画面{がめん}", instruments + 1, 12, 64));
    table.push_back(
        side_button("Wiring", -1, "つなぎ方{かた}の練習{れんしゅう}", instruments + 2, 12, 65));
    const auto credit = credit_rows();
    table.insert(table.end(), credit.begin(), credit.end());
    const std::vector<Control> records = record_rows();
    table.insert(table.end(), records.begin(), records.end());
    for (Control& c : table) place_shared(c);
    return table;
}

// Where the controls stand with ふりがな on. The title and 終　了 share their row: the title's
// ふりがな take a little of the button's width, which its own leave to spare. The
// right-hand column's bands grow, and everything under them moves down by what they grew.
FuriganaRows furigana_rows(const std::vector<Control>& table) {
    const auto band = [](int top, int height) { return QRect(kLeft, top, kWidth, height); };
    std::vector<RubyPlace> places = {
        {"Title", -1, {kLeft, 8, 296, 48}},
        {"Command1", -1, {800, 8, 92, 48}},
        {"Question", -1, band(60, 80)},
        {"Connection", -1, band(144, 34)},
        {"Verdict", -1, band(182, 40)},
        {"Explanation", -1, band(226, kRubyWorkedTop - 226)},
        {"Summary", -1, band(226, kRubyBandsBottom - 226)},
        // Beside the verdict's 練習の結果, clear of its ふりがな.
        {"Copy", -1, {640, 182, 124, kButton}},
        {"Again", -1, {768, 182, 124, kButton}},
        {"KeyHint", -1, {8, 444, 480, 32}},
        // Under the record rows, which move right for 正　　　誤.
        {"Furigana", -1, {424, kRubyRecordsTop + 72, 68, kButton}},
    };
    for (int i = 0; i < kWorkedLines; ++i)
        places.push_back({"Worked", i, band(kRubyWorkedTop + kRubyLine * i, kRubyLine)});
    const std::vector<RubyPlace> records = record_ruby_places(table, kRubyRecordsTop);
    places.insert(places.end(), records.begin(), records.end());
    return {.places = std::move(places),
            .shifts = {{QRect(QPoint(kLeft, kEntryTop), PracticeLayout::kRubySize), kRightDown}},
            .standIns = {{.replaces = "Text9",
                          .text = "電圧計{でんあつけい}・電流計{でんりゅうけい}の読{よ}み方{かた}"
                                  "　練習{れんしゅう}ソフト",
                          .at = {8, 624, 300, 30},
                          .alignment = Qt::AlignCenter,
                          .font = Font{10.5}}},
            .grown = PracticeLayout::kRubySize};
}

}  // namespace

PracticeLayout::PracticeLayout(platform::Runtime& runtime, meter_window::MeterRound& round)
    : PracticeLayout(runtime, round, practice_table()) {}

PracticeLayout::PracticeLayout(platform::Runtime& runtime, meter_window::MeterRound& round,
                               const std::vector<Control>& table)
    : meter_window::MeterWindow(runtime, ruby::plain(QString::fromUtf8(kPractice[0].text)),
                                kClientSize, table, round) {
    furiganaLayout_.emplace(*this, kClientSize, furigana_rows(table));
    printButton = controls_.get<QPushButton>(u"Print"_qs);
    wiringButton = controls_.get<QPushButton>(u"Wiring"_qs);
    new controls::ReadAloud(
        speakButton,
        {question, terminalLabel, verdict, explanation, worked[0], worked[1], worked[2], worked[3]},
        nullptr, &*furiganaLayout_, controls_.find(u"Text9"_qs));
    // Under everything: the dark view leaves the window's own black surface showing. The title
    // and the question keep their own colours, which read on either.
    lightView_ = new controls::LightView(this, kClientSize, {title, question});
    leave_focus_to_typing(this);
}

void PracticeLayout::showInstrument(const meter::Instrument& instrument) {
    const QString name =
        QString::fromUtf8(instrument.marked_name) + u"の読{よ}み方{かた}　練習{れんしゅう}"_qs;
    setWindowTitle(ruby::plain(name));
    ruby::set_marked(title, name);
    showMeter(instrument);
}

// The labels on the dark window, and the unit beside the entry that paints only its letters.
void PracticeLayout::colourControls(bool light) { lightMeter(light); }

}  // namespace practice
