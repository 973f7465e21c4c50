#pragma once

#include <QRgb>

// The colours the windows' layouts give their controls.
namespace controls::colours {

inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kYellow = 0xFFFF00;
inline constexpr QRgb kBlue = 0x0000FF;
inline constexpr QRgb kDarkBlue = 0x0000C0;
inline constexpr QRgb kPaleCyan = 0xC0FFFF;
inline constexpr QRgb kLightCyan = 0x00FFFF;  // as the dial's lit ticks
inline constexpr QRgb kLightGrey = 0xC0C0C0;

}  // namespace controls::colours
