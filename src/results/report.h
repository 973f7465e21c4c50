#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "results/result_code.h"

// The codes a teacher collected, decoded for reading on a terminal or for a spreadsheet. The
// names of the kinds belong to the activities that count them, so they are handed in.
namespace results {

struct KindNames {
    std::array<QString, kReadingKinds> reading;
    std::array<QString, kConnectionKinds> connection;  // the first, a right connection, unused
};

// One code as it was given, and what it says.
struct Line {
    QString code;
    Decoded decoded;
};

// The code in what a teacher was given: a code, or a pupil's whole pasted line, of which the
// code is what follows コード. Empty for a blank line.
QString code_in(const QString& text);

// Decodes every code; the refused ones keep their message.
std::vector<Line> decode_all(const QStringList& codes);

// A table for a terminal, one decoded code a row, columns lined up for a fixed-width font in
// which a Japanese character is two wide; the refused codes are left out of it.
QString table(const std::vector<Line>& lines, const KindNames& names);
// The same as CSV, with a header row: コード, 日付, 練習, 計器, ○, △, ×, the ten marks, then a
// column for each kind of mistake with the questions counted under it.
QString csv(const std::vector<Line>& lines, const KindNames& names);

}  // namespace results
