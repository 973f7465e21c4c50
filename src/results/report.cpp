/*
 * Finds the code in a pasted line, decodes a list of codes and lays the results out as an aligned
 * table or as CSV. decode_all keeps one entry for each code in the order given, and both layouts
 * pass over the entries without a result. With no results left, either one returns its header row
 * alone. Both list connection mistakes before reading mistakes, and take the names of the kinds
 * from the caller.
 */
#include "results/report.h"

#include <algorithm>

namespace results {
namespace {

// A character a terminal draws two columns wide: the Japanese ones and the full-width forms.
int width(const QString& text) {
    // Counts UTF-16 units: a character outside the basic plane is two surrogates, neither in the
    // ranges below, so it comes to two columns as well.
    int w = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        w += (u >= 0x1100 && (u <= 0x115F || (u >= 0x2E80 && u <= 0xA4CF) ||
                              (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                              (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6)))
                 ? 2
                 : 1;
    }
    return w;
}

QString marks(const Result& r) {
    QString s;
    for (const Question& q : r.questions) s += mark_symbol(q.mark);
    return s;
}

// The kinds with their counts, in the order the window's summary lists them: the named kinds
// of reading first, the unnamed one after them, then the connections.
QString mistakes(const Result& r, const KindNames& names) {
    const Counts c = counts(r);
    QStringList kinds;
    // Starts at 1 because connection kind 0 is a right connection, not a mistake.
    for (int k = 1; k < kConnectionKinds; ++k) {
        if (const int n = c.connection[static_cast<std::size_t>(k)]; n > 0)
            kinds << u"%1 %2問"_qs.arg(names.connection[static_cast<std::size_t>(k)]).arg(n);
    }
    for (int i = 1; i <= kReadingKinds; ++i) {
        // Takes i = 1 to 9 as they are and turns 10 into 0, so the unnamed reading kind comes
        // last.
        const int k = i % kReadingKinds;
        if (const int n = c.reading[static_cast<std::size_t>(k)]; n > 0)
            kinds << u"%1 %2問"_qs.arg(names.reading[static_cast<std::size_t>(k)]).arg(n);
    }
    return kinds.isEmpty() ? u"なし"_qs : kinds.join(u"、"_qs);
}

QString field(const QString& text) {
    // A field needs quoting only when it holds a comma, a quote or a line feed; quotes inside are
    // doubled, so a"b becomes "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
    return u'"' + QString(text).replace(u"\""_qs, u"\"\""_qs) + u'"';
}

}  // namespace

QString code_in(const QString& text) {
    const QString marker = u"コード"_qs;
    // The last marker counts, so anything before it in a pasted line is ignored. Without a marker
    // the whole text is taken as the code.
    const qsizetype at = text.lastIndexOf(marker);
    return (at < 0 ? text : text.mid(at + marker.size())).trimmed();
}

std::vector<Line> decode_all(const QStringList& codes) {
    std::vector<Line> lines;
    for (const QString& code : codes) lines.push_back({code, decode(code)});
    return lines;
}

QString table(const std::vector<Line>& lines, const KindNames& names) {
    std::vector<QStringList> rows{{u"コード"_qs, u"日付"_qs, u"練習"_qs, u"計器"_qs, u"○"_qs,
                                   u"△"_qs, u"×"_qs, u"問題1～10"_qs, u"まちがい"_qs}};
    for (const Line& line : lines) {
        if (!line.decoded.result) continue;
        const Result& r = *line.decoded.result;
        const Counts c = counts(r);
        // decode yields only results that encode accepts, so the optional holds a value here.
        // Encoding again shows the code in its standard form, however it was typed. The cells must
        // match the header in number, since widths has one entry for each header cell.
        rows.push_back({*encode(r), date_of(r.day).toString(Qt::ISODate), activity_name(r.activity),
                        instrument_name(r.instrument), QString::number(c.right),
                        QString::number(c.fair), QString::number(c.wrong), marks(r),
                        mistakes(r, names)});
    }
    std::vector<int> widths(rows.front().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[static_cast<std::size_t>(i)] =
                std::max(widths[static_cast<std::size_t>(i)], width(row[i]));
    }
    QString out;
    for (const QStringList& row : rows) {
        QString text;
        for (qsizetype i = 0; i < row.size(); ++i) {
            text += row[i];
            // Pads to the widest cell plus two spaces: under 14-column codes the heading コード, 6
            // wide, gets 14 - 6 + 2 = 10. The last column gets none, so lines have no padding at
            // the end.
            if (i + 1 < row.size())
                text += QString(widths[static_cast<std::size_t>(i)] - width(row[i]) + 2, u' ');
        }
        out += text + u'\n';
    }
    return out;
}

QString csv(const std::vector<Line>& lines, const KindNames& names) {
    QStringList header{u"コード"_qs, u"日付"_qs, u"練習"_qs, u"計器"_qs, u"○"_qs, u"△"_qs, u"×"_qs};
    for (int q = 1; q <= lesson::kQuestions; ++q) header << u"問題%1"_qs.arg(q);
    // The headings from here on must keep the order of the loops that fill each row below, or
    // counts land under the wrong kind.
    for (int k = 1; k < kConnectionKinds; ++k)
        header << names.connection[static_cast<std::size_t>(k)];
    for (int i = 1; i <= kReadingKinds; ++i)
        header << names.reading[static_cast<std::size_t>(i % kReadingKinds)];
    QString out;
    const auto row = [&out](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields) quoted << field(f);
        out += quoted.join(u',') + u'\n';
    };
    row(header);
    for (const Line& line : lines) {
        if (!line.decoded.result) continue;
        const Result& r = *line.decoded.result;
        const Counts c = counts(r);
        QStringList fields{*encode(r),
                           date_of(r.day).toString(Qt::ISODate),
                           activity_name(r.activity),
                           instrument_name(r.instrument),
                           QString::number(c.right),
                           QString::number(c.fair),
                           QString::number(c.wrong)};
        for (const Question& q : r.questions) fields << mark_symbol(q.mark);
        // Unlike the table, which names only the kinds that occurred, zeros are written too, so
        // every row has as many fields as the header.
        for (int k = 1; k < kConnectionKinds; ++k)
            fields << QString::number(c.connection[static_cast<std::size_t>(k)]);
        for (int i = 1; i <= kReadingKinds; ++i)
            fields << QString::number(c.reading[static_cast<std::size_t>(i % kReadingKinds)]);
        row(fields);
    }
    return out;
}

}  // namespace results
