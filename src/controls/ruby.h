#pragma once

#include <QString>
#include <span>
#include <vector>

// Texts that a pupil reads carry their ふりがな beside them in the source, so that no dictionary
// is needed at run time and the kana are the ones the teacher meant: 「端子{たんし}」 is the run
// of kanji just before the braces with its kana in them. Windows without ふりがな show `plain`.
namespace ruby {

// A piece of a text: `base` as it is shown, with `kana` above it, or no kana at all.
struct Run {
    QString base;
    QString kana;
    bool operator==(const Run&) const = default;
};

// Whether `c` is a kanji, the characters a pupil may not yet read (々 repeats the one before).
bool is_kanji(QChar c);

// The runs of a marked text, with neighbouring unread text joined into one run. Braces that
// follow no kanji, or that are never closed, are not markup and stay in the text as written.
std::vector<Run> parse(const QString& marked);

// The text without its ふりがな: what every window shows with ふりがな off.
QString plain(const QString& marked);

// The kanji of a marked text that have no kana, in the order they stand; empty when every
// kanji is read.
QString unread_kanji(const QString& marked);

// The text as it is read: each run said by its kana, for a voice that knows only kana. A kanji
// with none stays as written, the best such a voice can be given.
QString as_read(const QString& marked);

// A word and its kana, for texts made of names that carry none (a part's 豆電球A).
struct Word {
    const char16_t* base;
    const char16_t* kana;
};

// `marked` with every word of `words` that stands in it without kana given its kana; a
// word already given them, or part of a longer run of kanji, is left as it is.
QString mark_words(const QString& marked, std::span<const Word> words);
// The same with words given as the runs of a marked name, such as an instrument's
// 電圧計{でんあつけい}: each run with kana is a word.
QString mark_words(const QString& marked, std::span<const Run> words);

}  // namespace ruby
