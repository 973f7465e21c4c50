#include "windows/menu_layout.h"

namespace windows {
namespace {

constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kBlue = 0x0000FF;

// clang-format off
const Control kMenu[] = {
    {.kind = Kind::Label, .name = "Label1", .text = "電圧計の読み方",
     .at = {720, 480, 5655, 855}, .font = {36, true}, .fore = kYellow, .back = kBlue, .tab = 0,
     .flags = kCentred},
    {.kind = Kind::Picture, .name = "Picture1", .at = {1560, 1680, 4215, 5775}, .tab = 1,
     .picture = ":/windows/meter_photo.bmp", .accessible = "電圧計の写真"},
    {.kind = Kind::Button, .name = "Command1", .index = 0, .text = "３００Ｖ",
     .at = {8160, 960, 2775, 855}, .font = {24}, .back = kYellow, .tab = 5},
    {.kind = Kind::Button, .name = "Command1", .index = 1, .text = "１５Ｖ",
     .at = {8160, 2280, 2775, 855}, .font = {24}, .back = kYellow, .tab = 3},
    {.kind = Kind::Button, .name = "Command1", .index = 2, .text = "３Ｖ",
     .at = {8160, 3600, 2775, 855}, .font = {24}, .back = kYellow, .tab = 2},
    {.kind = Kind::Button, .name = "Command4", .text = "終わり",
     .at = {8160, 6120, 2775, 975}, .font = {24}, .tab = 4},
};
// clang-format on

}  // namespace

MenuLayout::MenuLayout(platform::Runtime& runtime)
    : Form(runtime, u"電圧計メニュー"_qs, kClientSize, platform::Frame::Fixed),
      controls_(build(this, kMenu)) {
    for (int i = 0; i < 3; ++i) Command1[i] = controls_.get<QPushButton>(u"Command1"_qs, i);
    Command4 = controls_.get<QPushButton>(u"Command4"_qs);
}

}  // namespace windows
