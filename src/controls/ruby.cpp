/*
 * Reads text marked as kanji{kana} and gives it back in other forms. parse() is the one reader of
 * the markup, and the other functions walk its runs, keeping the base, the kana or both.
 * mark_words() works the other way and writes braces that parse() can read again. Nothing here
 * keeps state between calls.
 */
#include "controls/ruby.h"

namespace ruby {

// Tests a single UTF-16 unit, so a kanji stored as a surrogate pair does not count as one.
bool is_kanji(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0xF900 && u <= 0xFAFF) || u == 0x3005;
}

namespace {

// Extends the last run if that has no kana, so two unread runs never stand side by side.
void add_plain(std::vector<Run>& runs, const QString& text) {
    if (text.isEmpty()) return;
    if (!runs.empty() && runs.back().kana.isEmpty()) {
        runs.back().base += text;
    } else {
        runs.push_back({text, {}});
    }
}

}  // namespace

// For の端子{たんし} the brace finds の端子 pending; base_start walks back from 3 to 1, の becomes a plain
// run, 端子 takes the kana, and reading goes on after the closing brace.
std::vector<Run> parse(const QString& marked) {
    std::vector<Run> runs;
    QString pending;  // text read since the last run, not yet known to be plain
    qsizetype i = 0;
    while (i < marked.size()) {
        const QChar c = marked.at(i);
        const qsizetype close = c == u'{' ? marked.indexOf(u'}', i + 1) : -1;
        qsizetype base_start = pending.size();
        while (base_start > 0 && is_kanji(pending.at(base_start - 1))) --base_start;
        // False for a brace never closed (close is -1), for empty braces, and where no kanji
        // stands just before; the brace then joins the pending text like any other character.
        const bool markup = close > i + 1 && base_start < pending.size();
        if (!markup) {
            pending += c;
            ++i;
            continue;
        }
        add_plain(runs, pending.left(base_start));
        runs.push_back({pending.mid(base_start), marked.mid(i + 1, close - i - 1)});
        pending.clear();
        i = close + 1;
    }
    add_plain(runs, pending);
    return runs;
}

QString plain(const QString& marked) {
    QString text;
    for (const Run& run : parse(marked)) text += run.base;
    return text;
}

QString unread_kanji(const QString& marked) {
    QString unread;
    for (const Run& run : parse(marked)) {
        if (!run.kana.isEmpty()) continue;
        for (const QChar c : run.base) {
            if (is_kanji(c)) unread += c;
        }
    }
    return unread;
}

QString as_read(const QString& marked) {
    QString read;
    for (const Run& run : parse(marked)) read += run.kana.isEmpty() ? run.base : run.kana;
    return read;
}

namespace {

// Runs that have kana are written back unchanged; only the others are searched. The first matching
// entry wins, so where two words fit the same spot their order in `words` decides.
template <typename Entry>
QString marked_with(const QString& marked, std::span<const Entry> words) {
    QString out;
    for (const Run& run : parse(marked)) {
        if (!run.kana.isEmpty()) {
            out += run.base;
            out += u'{';
            out += run.kana;
            out += u'}';
            continue;
        }
        qsizetype i = 0;
        while (i < run.base.size()) {
            const Entry* found = nullptr;
            for (const Entry& word : words) {
                const QStringView base(word.base);
                const qsizetype end = i + base.size();
                // Kanji on either side rule a match out: 電圧 is not marked inside 電圧計, whose
                // reading is a different word's.
                if (QStringView(run.base).mid(i).startsWith(base) &&
                    (i == 0 || !is_kanji(run.base.at(i - 1))) &&
                    (end >= run.base.size() || !is_kanji(run.base.at(end)))) {
                    found = &word;
                    break;
                }
            }
            if (!found) {
                out += run.base.at(i++);
                continue;
            }
            out += QStringView(found->base);
            out += u'{';
            out += QStringView(found->kana);
            out += u'}';
            // Steps over the whole word, so that no other word is marked inside it.
            i += QStringView(found->base).size();
        }
    }
    return out;
}

}  // namespace

QString mark_words(const QString& marked, std::span<const Word> words) {
    return marked_with(marked, words);
}

QString mark_words(const QString& marked, std::span<const Run> words) {
    std::vector<Run> read;
    for (const Run& word : words) {
        // A run without kana would be written with empty braces, which parse() takes for plain
        // text and would show.
        if (!word.kana.isEmpty()) read.push_back(word);
    }
    return marked_with(marked, std::span<const Run>(read));
}

}  // namespace ruby
