#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "results/report.h"

class QCommandLineParser;

// --decode CODE…: the codes a teacher collected, as a table or, with --csv, as CSV. It needs no
// display and opens no window.
namespace results {

void add_options(QCommandLineParser& parser);
// The options that go with --decode.
QStringList decode_options();

// The codes named by the words after --decode: each word a code, `-` the lines of the standard
// input, and the name of a file the lines of that file. Nothing, with a message, for a file that
// cannot be read.
struct Gathered {
    QStringList codes;
    QString error;
};
Gathered gather(const QStringList& words);

// After the parser has processed the command line: with --decode, prints what the codes say on
// stdout and each refused code's message on stderr, and gives the exit code (1 if any code was
// refused, or none was given); nothing without it.
std::optional<int> run(const QCommandLineParser& parser, const KindNames& names);

}  // namespace results
