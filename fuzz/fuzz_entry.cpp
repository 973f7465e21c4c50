// Feeds arbitrary bytes to the number-reading rule as typed text, and to the keypad as a row of
// key presses, and checks what must hold for every input.
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "meter/reading_table.h"
#include "platform/conversions.h"
#include "quiz/answer_check.h"
#include "quiz/keypad.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool same(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// Blanks, tabs and line feeds are skipped wherever they stand.
void check_typed(const QString& text) {
    const std::optional<double> value = platform::val(text);
    QString packed = text;
    packed.remove(u' ').remove(u'\t').remove(u'\n');
    require(same(value, platform::val(packed)));
    if (value) require(!std::isnan(*value));

    static const meter::ReadingTable readings = [] {
        meter::ReadingTable table;
        table.build();
        return table;
    }();
    for (int range_no = 1; range_no <= meter::kRangeCount; ++range_no) {
        const quiz::Verdict verdict = quiz::check_answer(text, range_no, 8, readings);
        require(verdict.correct == verdict.caption.isEmpty());
    }
}

// Whatever keys are pressed, the entry box holds blanks, digits and points only, and reads as the
// same characters without their blanks, up to a second point, would in the C library.
void check_keys(const std::uint8_t* data, std::size_t size) {
    QString entry;
    for (std::size_t i = 0; i < size; ++i) entry = quiz::keypad::press(entry, data[i] % 12);
    std::string packed;
    for (const QChar c : entry) {
        require(c == u' ' || c == u'.' || (c >= u'0' && c <= u'9'));
        if (c != u' ') packed += static_cast<char>(c.unicode());
    }
    const auto second_point = packed.find('.', packed.find('.') + 1);
    if (packed.find('.') != std::string::npos && second_point != std::string::npos) {
        packed.resize(second_point);
    }
    const std::optional<double> value = platform::val(entry);
    const double expected = std::strtod(packed.c_str(), nullptr);
    if (std::isinf(expected)) {
        require(!value);
    } else {
        require(value && *value == expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_typed(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    check_keys(data, size);
    return 0;
}
