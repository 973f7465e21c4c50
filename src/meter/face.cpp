#include "meter/face.h"

namespace meter {
namespace {

constexpr double kNumberPoints = 14.25;
constexpr double kUnitPoints = 24;
constexpr double kNamePoints = 27.75;
constexpr double kCaptionPoints = 12;

// The voltmeter's scale reads 1 at its left end, 10 divisions left of zero, then 0 to 3.
constexpr FaceText kVoltmeterNumbers[] = {
    {"１", {50, 184, 17, 19}, kNumberPoints},  {"０", {118, 122, 17, 19}, kNumberPoints},
    {"１", {192, 104, 17, 19}, kNumberPoints}, {"２", {268, 124, 17, 19}, kNumberPoints},
    {"３", {326, 178, 17, 19}, kNumberPoints},
};

// The ammeter's numbers stand as the voltmeter's do by their ticks: just outside the tips, a
// little to the right, every ten divisions from zero at the left end.
constexpr FaceText kAmmeterNumbers[] = {
    {"０", {57, 170, 17, 19}, kNumberPoints},  {"１", {102, 127, 17, 19}, kNumberPoints},
    {"２", {161, 105, 17, 19}, kNumberPoints}, {"３", {223, 107, 17, 19}, kNumberPoints},
    {"４", {280, 133, 17, 19}, kNumberPoints}, {"５", {322, 180, 17, 19}, kNumberPoints},
};

constexpr QRect kUnitAt{184, 160, 25, 33};
constexpr QLine kUnderline{184, 208, 208, 208};
constexpr int kUnderlineWidth = 5;
constexpr QRect kNameAt{144, 328, 113, 41};
constexpr FaceText kPolarity{"ＤＣ＋", {282, 64, 41, 17}, kCaptionPoints};

// The captions stand under the terminals' posts, by slot: the voltmeter's in the places its window
// has always given them; the ammeter's, wider, centred on the terminals at 80, 150 and 220.
constexpr QRect kVoltmeterCaptions[] = {{72, 64, 33, 17}, {128, 64, 41, 17}, {200, 64, 49, 17}};
constexpr QRect kAmmeterCaptions[] = {{56, 64, 48, 17}, {122, 64, 56, 17}, {208, 64, 24, 17}};
static_assert(std::size(kVoltmeterCaptions) == kTerminalCount &&
                  std::size(kAmmeterCaptions) == kTerminalCount,
              "every terminal has its caption");

template <std::size_t N>
constexpr std::array<FaceText, kTerminalCount> captions(const Instrument& instrument,
                                                        const QRect (&at)[N]) {
    std::array<FaceText, kTerminalCount> texts{};
    for (int slot = 0; slot < kTerminalCount; ++slot) {
        const Range& range = instrument.range(instrument.range_no_at_slot(slot));
        texts[static_cast<std::size_t>(slot)] = {range.caption, at[slot], kCaptionPoints};
    }
    return texts;
}

}  // namespace

constinit const Face kVoltmeterFace{kVoltmeterNumbers,
                                    {"Ｖ", kUnitAt, kUnitPoints},
                                    kUnderline,
                                    kUnderlineWidth,
                                    {kVoltmeter.name, kNameAt, kNamePoints},
                                    kPolarity,
                                    captions(kVoltmeter, kVoltmeterCaptions)};
constinit const Face kAmmeterFace{kAmmeterNumbers,
                                  {"Ａ", kUnitAt, kUnitPoints},
                                  kUnderline,
                                  kUnderlineWidth,
                                  {kAmmeter.name, kNameAt, kNamePoints},
                                  kPolarity,
                                  captions(kAmmeter, kAmmeterCaptions)};

}  // namespace meter
