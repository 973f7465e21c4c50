#include "app/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <vector>

namespace app {
namespace {

// The sheet's file, whose name may begin with a dash.
const QString kWorksheet = u"worksheet"_qs;

// The names of Qt's --help, --help-all and --version, which end the program before any mode.
const QStringList kEndAtOnce = {u"h"_qs,        u"help"_qs, u"?"_qs,
                                u"help-all"_qs, u"v"_qs,    u"version"_qs};

// What the parser took as a value but the user most likely meant as the next option: its value
// was left out. A negative number is still a value, for the check that says what the value
// should be.
bool looks_like_option(const QString& value) {
    return value.size() > 1 && value.startsWith(u'-') && !value.at(1).isDigit();
}

// The modes asked for on the command line, in the table's order.
std::vector<const Mode*> asked(const QStringList& names, std::span<const Mode> modes) {
    std::vector<const Mode*> found;
    for (const Mode& mode : modes) {
        if (names.contains(mode.option)) found.push_back(&mode);
    }
    return found;
}

// The one mode of those asked for that takes every other as an option of its own (a sheet of
// the connection practice's questions would be --worksheet --connect); none when two clash.
const Mode* chosen(const std::vector<const Mode*>& found) {
    for (const Mode* mode : found) {
        if (std::all_of(found.begin(), found.end(), [mode](const Mode* other) {
                return other == mode || mode->takes.contains(other->option);
            }))
            return mode;
    }
    return nullptr;
}

const Mode* plain_start(std::span<const Mode> modes) {
    for (const Mode& mode : modes) {
        if (mode.option.isEmpty()) return &mode;
    }
    return nullptr;
}

}  // namespace

bool opens_window(QCommandLineParser& parser, const QStringList& arguments,
                  std::span<const Mode> modes) {
    // Qt's own options are words after one dash: read as short options run together, -reverse
    // would be -r -e -v…, the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's options make it fail; what it did find is all that is asked of it.
    static_cast<void>(parser.parse(arguments));
    const QStringList found = parser.optionNames();
    for (const QString& name : kEndAtOnce) {
        if (found.contains(name)) return false;
    }
    const std::vector<const Mode*> modes_asked = asked(found, modes);
    if (modes_asked.empty()) return true;
    // Two modes that clash are refused, which needs no window.
    const Mode* mode = chosen(modes_asked);
    return mode && mode->window;
}

QString refusal(const QCommandLineParser& parser, std::span<const Mode> modes) {
    const QStringList given = parser.optionNames();
    QStringList names = given;
    names.removeDuplicates();
    for (const QString& name : names) {
        for (const QString& value : parser.values(name)) {
            if (!looks_like_option(value)) continue;
            QString message =
                u"--%1 の値がありません（すぐあとの「%2」はオプションに見えます）。"_qs.arg(name,
                                                                                            value);
            // -x.pdf may be a file's name; --meters is the next option.
            if (name == kWorksheet && !value.startsWith(u"--"_qs)) {
                message += u"- で始まるファイル名は ./%1 のように書いてください。"_qs.arg(value);
            }
            return message;
        }
    }
    const std::vector<const Mode*> modes_asked = asked(names, modes);
    // Started with no mode, the program is the menu and the quiz: the row with no option of its
    // own, if the table has one, names what they take.
    const Mode* mode = modes_asked.empty() ? plain_start(modes) : chosen(modes_asked);
    if (const QStringList extra = parser.positionalArguments();
        !extra.isEmpty() && !(mode && mode->words)) {
        return u"どのオプションの値でもない「%1」があります。値はオプションのすぐあとに書きます。"_qs
            .arg(extra.join(u"」「"_qs));
    }
    for (const QString& name : names) {
        const auto times = given.count(name);
        if (times < 2) continue;
        const QStringList values = parser.values(name);
        return u"--%1 が %2 回あります%3。1 回だけ書いてください。"_qs.arg(name).arg(times).arg(
            values.isEmpty() ? QString() : u"（%1）"_qs.arg(values.join(u"、"_qs)));
    }
    if (!modes_asked.empty() && !mode) {
        return u"--%1 と --%2 は、いっしょには使えません。どちらか一つにしてください。"_qs.arg(
            modes_asked[0]->option, modes_asked[1]->option);
    }
    for (const QString& name : names) {
        if (mode && (name == mode->option || mode->takes.contains(name))) continue;
        QStringList with;
        for (const Mode& taking : modes) {
            if (!taking.option.isEmpty() && taking.takes.contains(name))
                with << u"--"_qs + taking.option;
        }
        if (!with.isEmpty()) {
            return u"--%1 は %2 といっしょに使います。"_qs.arg(name, with.join(u" か "_qs));
        }
    }
    return {};
}

const Mode* chosen_mode(const QCommandLineParser& parser, std::span<const Mode> modes) {
    const std::vector<const Mode*> modes_asked = asked(parser.optionNames(), modes);
    return modes_asked.empty() ? plain_start(modes) : chosen(modes_asked);
}

}  // namespace app
