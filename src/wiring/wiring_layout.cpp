#include "wiring/wiring_layout.h"

#include <string_view>
#include <vector>

#include "circuit/diagram.h"
#include "controls/layout_colours.h"
#include "controls/read_aloud.h"
#include "controls/ruby_label.h"
#include "controls/shared_rows.h"
#include "meter/textbook.h"

namespace wiring {
using namespace controls;
using namespace controls::colours;

QString names_with_furigana(const QString& marked) {
    // The parts as the circuit drawing reads them, and the meters.
    static const std::vector<ruby::Word> kParts = [] {
        std::vector<ruby::Word> names;
        for (const circuit::NameReading& part : circuit::name_readings())
            names.push_back({part.kanji, part.kana});
        return names;
    }();
    static const std::vector<ruby::Run> kMeters = [] {
        std::vector<ruby::Run> names;
        for (const meter::Instrument* instrument : meter::kInstruments) {
            for (const ruby::Run& run : ruby::parse(QString::fromUtf8(instrument->marked_name)))
                names.push_back(run);
        }
        return names;
    }();
    return ruby::mark_words(ruby::mark_words(marked, kParts), kMeters);
}

namespace {

// The middle column, under the circuit, and the right one, beside it.
constexpr int kMiddle = 500;
constexpr int kMiddleWidth = 380;
constexpr int kSide = 892;
constexpr int kSideWidth = 200;
// Every button at least this high: at the scale that fits the window into a 1024 × 768 page,
// min(1024 / 1100, 768 / 620) = 0.931, that is 44.7 pixels, above the 44 that a finger needs.
constexpr int kButton = 48;
static_assert(fits_a_finger(kButton, WiringLayout::kClientSize),
              "a button fitted into a 1024 x 768 page stands 44 pixels high or more");

constexpr int kWorkedTop = 528;
constexpr int kWorkedPitch = 22;

constexpr int kEntryTop = 300;
constexpr int kKeyTop = 352;
constexpr int kKeyPitch = 52;
constexpr int kKeyWidth = 64;
constexpr int kKeyColumns = 68;
// The record rows stand this much lower than in the practice, under the 調節ねじ.
constexpr int kRecordsDown = 40;

// With ふりがな on, the lines under the circuit stand taller, each with a line of ふりがな over
// it, and the window grows by what they grew; the hint under the meter grows into the room
// above the record rows, which move right for 正　　　誤 to fit beside them.
constexpr int kRubyLine = 24;  // a line of 11.25 point text with its ふりがな
constexpr int kRubyRecordsTop = 536;
static_assert(
    fits_a_finger(kButton, WiringLayout::kRubySize),
    "with ふりがな, a button fitted into a 1024 x 768 page stands 44 pixels high or more");

// clang-format off
const Control kWiring[] = {
    {.kind = Kind::Label, .name = "Title", .text = "電圧計{でんあつけい}のつなぎ方{かた}　練習{れんしゅう}",
     .at = at_px(kMiddle, 8, kMiddleWidth, kButton), .font = {20.25, true}, .fore = kYellow,
     .back = kDarkBlue, .flags = kCentred},
    {.kind = Kind::Button, .name = "Command1", .text = "終{しゅう}　了{りょう}", .at = at_px(992, 8, 100, kButton),
     .font = {15.75, true}, .tab = 0},
    {.kind = Kind::Button, .name = "Switch", .text = "スイッチを入{い}れる",
     .at = at_px(kSide, 60, kSideWidth, kButton), .font = {14.25, true}, .tab = 1},
    {.kind = Kind::Label, .name = "Question", .at = at_px(kMiddle, 350, kMiddleWidth, 66),
     .font = {12}, .fore = kDarkBlue, .back = kYellow, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Connection", .at = at_px(kMiddle, 420, kMiddleWidth, 26),
     .font = {14.25, true}, .fore = kPaleCyan, .back = kBlack},
    {.kind = Kind::Label, .name = "Verdict", .at = at_px(kMiddle, 448, kMiddleWidth, 28),
     .font = {16.5, true}, .fore = kYellow, .back = kBlack},
    {.kind = Kind::Label, .name = "Explanation", .at = at_px(kMiddle, 478, kMiddleWidth, 48),
     .font = {11.25}, .fore = kYellow, .back = kBlack, .flags = kWordWrap},
    {.kind = Kind::Label, .name = "Summary", .at = at_px(kMiddle, 448, kMiddleWidth, 168),
     .font = {11.25}, .fore = kWhite, .back = kBlack, .flags = kWordWrap | kHidden},
    {.kind = Kind::Button, .name = "Light", .text = "明{あか}るい画面{がめん}", .at = at_px(kSide, 164, kSideWidth, kButton),
     .font = {12, true}, .tab = 64},
    {.kind = Kind::Button, .name = "Again", .text = "もう一度{いちど}", .at = at_px(kSide, 216, kSideWidth, kButton),
     .font = {14.25, true}, .tab = 60, .flags = kHidden},
    // Where もう一度 stands at the end of a round, to which it gives way.
    {.kind = Kind::Button, .name = "Speak", .text = "読{よ}み上{あ}げ", .at = at_px(kSide, 216, kSideWidth, kButton),
     .font = {12, true}, .tab = 65, .flags = kHidden},
    {.kind = Kind::Button, .name = "Copy", .text = "結果{けっか}をコピー", .at = at_px(kSide, 164, kSideWidth, kButton),
     .font = {14.25, true}, .tab = 59, .flags = kHidden},
    {.kind = Kind::Label, .name = "Unit", .text = "Ｖ", .at = at_px(kSide + 140, kEntryTop, 60, 48),
     .font = {20.25}, .fore = kWhite, .flags = kTransparent},
    {.kind = Kind::Label, .name = "ScrewName", .text = "調節{ちょうせつ}ねじ", .at = at_px(296, 446, 90, 24),
     .font = {11.25, true}, .fore = kLightGrey, .back = kBlack},
    {.kind = Kind::Label, .name = "KeyHint",
     .text = "はかる前{まえ}に、針{はり}が0を指{さ}しているか確{たし}かめます。ずれていたら、調節{ちょうせつ}ねじの左右{さゆう}をクリックして合{あ}わせます。",
     .at = at_px(8, 480, 480, 44), .font = {11.25}, .fore = kLightGrey, .back = kBlack,
     .flags = kWordWrap},
};
// clang-format on

constexpr KeypadPlace kKeypad{.left = kSide,
                              .entry_top = kEntryTop,
                              .entry = {136, kButton},
                              .key_top = kKeyTop,
                              .key_pitch = kKeyPitch,
                              .key_columns = kKeyColumns,
                              .key = {kKeyWidth, kButton}};

// The quiz window's rows, placed for this window's column of keys.
void place_shared(Control& c) {
    place_keypad(c, kKeypad);
    const std::string_view name = c.name;
    if (name == "Text3" || name == "Text4" || name == "Label8" || name == "Label9") {
        c.at.top += px(kRecordsDown);
    }
}

std::vector<Control> wiring_table() {
    std::vector<Control> table(std::begin(kWiring), std::end(kWiring));
    for (int i = 0; i < WiringLayout::kWorkedLines; ++i)
        table.push_back(
            meter_window::worked_line(i, {kMiddle, kWorkedTop, kMiddleWidth, kWorkedPitch}, 11.25));
    const auto keypad = entry_and_keypad_rows();
    table.insert(table.end(), keypad.begin(), keypad.end());
    const auto captions = record_caption_rows();
    table.insert(table.end(), captions.begin(), captions.end());
    const int instruments = static_cast<int>(WiringLayout::kInstruments.size());
    const int width = (kSideWidth - 4 * (instruments - 1)) / instruments;
    for (int i = 0; i < instruments; ++i) {
        table.push_back({.kind = Kind::Button,
                         .name = "Instrument",
                         .index = i,
                         .text = WiringLayout::kInstruments[i]->marked_name,
                         .at = at_px(kSide + (width + 4) * i, 112, width, kButton),
                         .font = {14.25, true},
                         .tab = 61 + i});
    }
    const std::vector<Control> records = record_rows();
    table.insert(table.end(), records.begin(), records.end());
    for (Control& c : table) place_shared(c);
    // Beside the record rows, as in the practice: the switch for the pupils who read kana.
    table.push_back({.kind = Kind::Button,
                     .name = "Furigana",
                     .text = "ふりがな",
                     .at = at_px(424, kRubyRecordsTop + 8, 68, kButton),
                     .font = {10.5, true},
                     .tab = 66});
    return table;
}

// Where the controls stand with ふりがな on: the lines under the circuit each with room for its
// ふりがな, down to the window's grown edge.
FuriganaRows furigana_rows(const std::vector<Control>& table) {
    const auto band = [](int top, int height) { return QRect(kMiddle, top, kMiddleWidth, height); };
    constexpr int kWorkedTop =
        WiringLayout::kRubySize.height() - 4 - WiringLayout::kWorkedLines * kRubyLine;
    constexpr int kCircuitTop = WiringLayout::kDiagramAt.top();
    std::vector<RubyPlace> places = {
        {"Question", -1, band(350, 80)},
        {"Connection", -1, band(432, 32)},
        {"Verdict", -1, band(466, 36)},
        {"Explanation", -1, band(504, kWorkedTop - 504)},
        // At the end of a round the circuit is gone: its place holds the summary's longer lines.
        {"Summary", -1, band(kCircuitTop, 350 - 4 - kCircuitTop)},
        {"ScrewName", -1, {296, 444, 90, 26}},
        {"KeyHint", -1, {8, 480, 480, 52}},
        // Under the record rows, which move right for 正　　　誤.
        {"Furigana", -1, {424, kRubyRecordsTop + 72, 68, kButton}},
    };
    for (int i = 0; i < WiringLayout::kWorkedLines; ++i)
        places.push_back({"Worked", i, band(kWorkedTop + kRubyLine * i, kRubyLine)});
    const std::vector<RubyPlace> records = record_ruby_places(table, kRubyRecordsTop);
    places.insert(places.end(), records.begin(), records.end());
    return {.places = std::move(places), .grown = WiringLayout::kRubySize};
}

}  // namespace

WiringLayout::WiringLayout(platform::Runtime& runtime, meter_window::MeterRound& round)
    : WiringLayout(runtime, round, wiring_table()) {}

WiringLayout::WiringLayout(platform::Runtime& runtime, meter_window::MeterRound& round,
                           const std::vector<Control>& table)
    : meter_window::MeterWindow(runtime, ruby::plain(QString::fromUtf8(kWiring[0].text)),
                                kClientSize, table, round) {
    furiganaLayout_.emplace(*this, kClientSize, furigana_rows(table));
    switchButton = controls_.get<QPushButton>(u"Switch"_qs);
    diagram = new DiagramView(this);
    diagram->setObjectName(u"Circuit"_qs);
    diagram->setGeometry(kDiagramAt);
    // Over the empty circuit, where ふりがな puts the summary.
    summary->raise();
    screw = new ZeroScrew(this);
    screw->setObjectName(u"Screw"_qs);
    screw->setGeometry(kScrewAt);
    new controls::ReadAloud(
        speakButton,
        {question, terminalLabel, verdict, explanation, worked[0], worked[1], worked[2], worked[3]},
        againButton);
    // The title and the question keep their own colours, which read on either ground.
    lightView_ = new controls::LightView(this, kClientSize, {title, question});
    leave_focus_to_typing(this);
}

void WiringLayout::colourControls(bool light) {
    if (!lightMeter(light)) return;
    diagram->setDiagramPalette(light ? circuit::kLightDiagram : circuit::kDarkDiagram);
    screw->setLight(light);
}

void WiringLayout::showInstrument(const meter::Instrument& instrument) {
    const QString name =
        QString::fromUtf8(instrument.marked_name) + u"のつなぎ方{かた}　練習{れんしゅう}"_qs;
    setWindowTitle(ruby::plain(name));
    ruby::set_marked(title, name);
    showMeter(instrument);
}

}  // namespace wiring
