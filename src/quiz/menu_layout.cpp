#include "quiz/menu_layout.h"

#include <QShortcut>
#include <vector>

#include "controls/layout_colours.h"
#include "quiz/meter_photo.h"

namespace quiz {
using namespace controls;
using namespace controls::colours;

namespace {

// clang-format off
const Control kMenu[] = {
    {.kind = Kind::Label, .name = "Label1", .text = "電圧計{でんあつけい}の読{よ}み方{かた}",
     .at = {720, 480, 5655, 855}, .font = {36, true}, .fore = kYellow, .back = kBlue, .tab = 0,
     .flags = kCentred},
    {.kind = Kind::Picture, .name = "Picture1", .at = {1560, 1680, 4215, 5775}, .tab = 1,
     .picture = ":/quiz/meter_photo.bmp",
     .remake = render_meter_photo, .accessible = "電圧計の写真"},
};
const Control kQuit = {.kind = Kind::Button, .name = "Command4", .text = "終{お}わり",
                       .at = {8160, 6120, 2775, 975}, .font = {24}, .tab = 4};
// clang-format on

// The button of each range, in the order of the range table, one above the other; the caption
// comes from the table.
struct RangeButton {
    int top;
    int tab;
};
constexpr RangeButton kRangeButtons[] = {{960, 5}, {2280, 3}, {3600, 2}};
static_assert(std::size(kRangeButtons) == kRangeCount,
              "the menu needs a place for the button of every range");

std::vector<Control> menu_table() {
    std::vector<Control> table(std::begin(kMenu), std::end(kMenu));
    for (int i = 0; i < kRangeCount; ++i) {
        table.push_back({.kind = Kind::Button,
                         .name = "Command1",
                         .index = i,
                         .text = kInstrument.ranges[static_cast<std::size_t>(i)].caption,
                         .at = {8160, kRangeButtons[i].top, 2775, 855},
                         .font = {24},
                         .back = kYellow,
                         .tab = kRangeButtons[i].tab});
    }
    table.push_back(kQuit);
    return table;
}

// With ふりがな on, the title's band grows by a line of ふりがな, up into the margin over it, so
// that its kanji stay where they stood.
FuriganaRows furigana_rows() {
    return {.places = {{"Label1", -1, {48, 8, 377, 80}}},
            .standIns = {{.text = "F2キーで、ふりがなを消{け}せます",
                          .at = {544, 496, 230, 28},
                          .font = Font{12},
                          .fore = kLightGrey}}};
}

}  // namespace

void MenuLayout::setFurigana(bool on) { furigana_.set(on); }

MenuLayout::MenuLayout(platform::Runtime& runtime)
    : Form(runtime, u"電圧計メニュー"_qs, kClientSize, platform::Frame::Fixed),
      controls_(build(this, menu_table())),
      furigana_(*this, kClientSize, furigana_rows()) {
    for (int i = 0; i < kRangeCount; ++i)
        rangeButtons[i] = controls_.get<QPushButton>(u"Command1"_qs, i);
    quitButton = controls_.get<QPushButton>(u"Command4"_qs);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] {
        setFurigana(!furigana());
        emit furiganaSwitched(furigana());
    });
}

}  // namespace quiz
