#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

class QCommandLineParser;

namespace worksheet {

// One way to start the program, a row of the program's table of them: the option that chooses
// it, whether it opens a window (which needs a display, where a sheet needs none), and the other
// options that go with it, and whether it takes words of its own after them (the codes that
// --decode reads). Started with none of them, the program is the menu and the quiz: a row with
// no option stands for them, with what they take.
struct Mode {
    QString option;
    bool window = true;
    QStringList takes;
    bool words = false;
};

// Whether the command line opens a window: asked of the raw arguments before the application is
// made, so that a sheet, --help and --version are made without a display. `parser` holds the
// program's options; Qt's own (-platform, -reverse) are still among the arguments here, unknown
// to it, and count for nothing.
bool opens_window(QCommandLineParser& parser, const QStringList& arguments,
                  std::span<const Mode> modes);

// Why the processed command line is not followed, in Japanese: a value that looks like an option
// (--worksheet --meters 3 would write a file named --meters), words that no option takes, an
// option given twice, of which the parser would keep the last silently, two modes at once, or an
// option of another mode than the one chosen. Empty when it is followed.
QString refusal(const QCommandLineParser& parser, std::span<const Mode> modes);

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
