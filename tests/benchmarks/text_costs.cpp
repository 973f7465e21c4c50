/*
 * Reads back the line that format_text_line writes; the two must agree on the word order and on
 * the number of works.
 */
#include "benchmarks/text_costs.h"

#include <QString>
#include <QStringList>

namespace bench {

std::optional<TextCosts> parse_text_line(std::string_view line) {
    const QStringList words = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))
                                  .trimmed()
                                  .split(u' ', Qt::SkipEmptyParts);
    // Five works make 1 + 2 * 5 = 11 words.
    if (words.size() != 1 + 2 * static_cast<qsizetype>(kTextWorks) || words[0] != u"text") {
        return std::nullopt;
    }
    TextCosts costs;
    for (std::size_t i = 0; i < kTextWorks; ++i) {
        bool calls_ok = false;
        bool us_ok = false;
        // The calls of work 2 are word 5 and its microseconds word 6, after the leading "text".
        const auto at = static_cast<qsizetype>(1 + 2 * i);
        costs[i] = {words[at].toLong(&calls_ok), words[at + 1].toLong(&us_ok)};
        if (!calls_ok || !us_ok || costs[i].calls < 0 || costs[i].us < 0) return std::nullopt;
    }
    return costs;
}

}  // namespace bench
