#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

namespace worksheet {

// The worksheet's options, among the program's own: --worksheet FILE, and with it --meters,
// --seed, --on-ticks and --count. It also reads --instrument and --connect, which the program
// declares for the practices as well, by name: with --connect the sheet is of wiring questions.
void add_options(QCommandLineParser& parser);

// The options a sheet is made with besides --worksheet, --instrument among them: its row's in the
// program's table of modes.
QStringList sheet_options();

// The most sheets one --count makes: a class's worth many times over, short of filling a disk
// by a slip of the finger.
inline constexpr int kMaxCount = 1000;

// The file of sheet `n` (from 1) of several written at once: the number before the extension,
// sheet.pdf as sheet-1.pdf.
QString numbered(const QString& path, int n);

// After the parser has processed the command line and refusal() has found nothing: with
// --worksheet, writes the sheet (--count of them, with consecutive seeds) and gives the
// program's exit code (1, with a message on stderr, for a value it cannot use or a file it
// cannot write); nothing without it, when the program goes on as it would.
std::optional<int> run(const QCommandLineParser& parser);

}  // namespace worksheet
