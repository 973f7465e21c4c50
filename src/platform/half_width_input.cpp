/*
 * Rewrites the text one UTF-16 unit for one, so its length never changes, and accepts every
 * result, even one that holds no number.
 */
#include "platform/half_width_input.h"

#include <utility>

namespace platform {
namespace {

constexpr char16_t kFullWidthZero = u'０';     // U+FF10, followed by the other nine digits
constexpr char16_t kFullWidthNine = u'９';     // U+FF19
constexpr char16_t kFullWidthPoint = u'．';    // U+FF0E
constexpr char16_t kIdeographicSpace = u'　';  // U+3000

QString half_width(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= kFullWidthZero && u <= kFullWidthNine) {
            // The ten digits are consecutive in both forms, so the offset carries over: U+FF15
            // lies 5 past U+FF10 and becomes '5'.
            c = QChar(static_cast<char16_t>(u'0' + (u - kFullWidthZero)));
        } else if (u == kFullWidthPoint) {
            c = u'.';
        } else if (u == kIdeographicSpace) {
            c = u' ';
        }
    }
    return text;
}

}  // namespace

QValidator::State HalfWidthInput::validate(QString& input, int&) const {
    input = half_width(std::move(input));
    return Acceptable;
}

}  // namespace platform
