#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

// The text work a window's first paint costs, counted inside the libraries that do it: what a
// window of many captions in many sizes pays beyond the yardstick's one caption, whatever the
// program's own code does.
enum class TextWork {
    FontStart,    // fontconfig reading its configuration and the installed faces
    FaceMatch,    // fontconfig's substitution and matching, once for each face size
    GlyphLoad,    // FreeType loading (and hinting) a glyph, for its advance or to draw it
    GlyphRender,  // FreeType turning a loaded glyph into pixels, thickened first for a bold
                  // that the face has not got
    Shaping,      // HarfBuzz placing the glyphs of a run of text, its glyph loads apart
};
inline constexpr std::size_t kTextWorks = 5;

inline constexpr std::array<std::string_view, kTextWorks> kTextWorkNames = {
    "fontconfig start", "faces matched", "glyphs loaded", "glyphs rendered", "text shaped"};

struct TextTally {
    long calls = 0;
    long us = 0;  // the time inside, less that of the other counted calls it made
    bool operator==(const TextTally&) const = default;
};
using TextCosts = std::array<TextTally, kTextWorks>;

// The line the text probe writes after the ready line: "text", then calls and µs of each work
// in the order of TextWork. Written without Qt, as the probe writes it.
inline std::string format_text_line(const TextCosts& costs) {
    std::string line = "text";
    for (const TextTally& tally : costs) {
        char numbers[48];
        std::snprintf(numbers, sizeof numbers, " %ld %ld", tally.calls, tally.us);
        line += numbers;
    }
    return line;
}

std::optional<TextCosts> parse_text_line(std::string_view line);

}  // namespace bench
