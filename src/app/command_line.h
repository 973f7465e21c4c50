#pragma once

#include <QString>
#include <QStringList>
#include <span>

class QCommandLineParser;

namespace platform {
class Runtime;
}

namespace app {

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
    // What the program does in this mode, once the command line is found followed: its exit
    // code.
    int (*run)(const QCommandLineParser& parser, platform::Runtime& runtime) = nullptr;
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

// The mode a followed command line asks for: the one of its modes that takes the others, or with
// none the plain start. Null only for a table without a plain start, started with no mode.
const Mode* chosen_mode(const QCommandLineParser& parser, std::span<const Mode> modes);

}  // namespace app
