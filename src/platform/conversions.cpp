#include "platform/conversions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {
namespace {

bool skipped(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Walks the text the way the reading rule does, yielding only the characters that count.
class Reader {
public:
    explicit Reader(QStringView text) : text_(text) {}

    QChar peek() {
        while (pos_ < text_.size() && skipped(text_[pos_])) ++pos_;
        return pos_ < text_.size() ? text_[pos_] : QChar();
    }
    void take() { ++pos_; }
    qsizetype mark() const { return pos_; }
    void rewind(qsizetype mark) { pos_ = mark; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Decimal order of the written number: the power of ten of its leading digit, saturated far beyond
// the range of a double. Tells an overflow from an underflow when the conversion reports the value
// out of range. `digits` holds only digits and at most one point, and is not all zeros.
long long order(const std::string& digits, long long exp10) {
    const auto point = std::min(digits.find('.'), digits.size());
    const auto first = digits.find_first_not_of("0.");
    const auto leading = first < point ? static_cast<long long>(point - first) - 1
                                       : -static_cast<long long>(first - point);
    return leading + exp10;
}

// The number as the rule has written it out, or nothing when it lies beyond a double's range.
std::optional<double> to_double(const std::string& number) {
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    return value;
#else
    // The browser's C++ library reads no floating point with from_chars. Its C library has only
    // the "C" locale, so there strtod reads the point the rule has written, whatever the page's
    // language.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && (value == 0.0 || std::isinf(value))) return std::nullopt;
    return value;
#endif
}

}  // namespace

std::optional<double> val(QStringView text) {
    Reader in(text);
    auto read_digits = [&in](std::string& into) {
        const auto before = into.size();
        while (digit(in.peek())) {
            into += static_cast<char>(in.peek().unicode());
            in.take();
        }
        return into.size() > before;
    };

    bool negative = false;
    if (const QChar c = in.peek(); c == u'+' || c == u'-') {
        negative = c == u'-';
        in.take();
    }
    std::string digits;
    bool any_digit = read_digits(digits);
    if (in.peek() == u'.') {
        in.take();
        digits += '.';
        any_digit = read_digits(digits) || any_digit;
    }
    if (!any_digit) return 0.0;

    // An exponent counts only when digits follow the letter: "12e" reads 12.
    bool negative_exp = false;
    std::string exp_digits;
    if (const QChar e = in.peek(); e == u'e' || e == u'E') {
        const auto before = in.mark();
        in.take();
        if (const QChar s = in.peek(); s == u'+' || s == u'-') {
            negative_exp = s == u'-';
            in.take();
        }
        if (!read_digits(exp_digits)) in.rewind(before);
    }

    std::string number = (negative ? "-" : "") + digits;
    if (!exp_digits.empty()) number += (negative_exp ? "e-" : "e") + exp_digits;
    if (const auto value = to_double(number)) return value;

    long long exp10 = 0;
    for (const char c : exp_digits) exp10 = std::min(exp10 * 10 + (c - '0'), 1'000'000'000LL);
    if (order(digits, negative_exp ? -exp10 : exp10) >= 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
}

QString str(int n) { return n < 0 ? QString::number(n) : u' ' + QString::number(n); }

std::int16_t cint(double x) {
    const double rounded = std::nearbyint(x);
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(rounded, lowest, highest));
}

int int_part(double x) { return static_cast<int>(std::floor(x)); }

}  // namespace platform
