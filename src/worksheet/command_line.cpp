#include "worksheet/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "worksheet/worksheet.h"

namespace worksheet {
namespace {

const QString kWorksheet = u"worksheet"_qs;
const QString kInstrument = u"instrument"_qs;
const QString kMeters = u"meters"_qs;
const QString kSeed = u"seed"_qs;
const QString kOnTicks = u"on-ticks"_qs;
const QString kCount = u"count"_qs;
// The connection practice's own option, declared with it; beside --worksheet it makes the sheet
// of wiring questions.
const QString kConnect = u"connect"_qs;

// The names of Qt's --help, --help-all and --version, which end the program before any mode.
const QStringList kEndAtOnce = {u"h"_qs,        u"help"_qs, u"?"_qs,
                                u"help-all"_qs, u"v"_qs,    u"version"_qs};

int fail(const QString& message) {
    std::fputs(message.toUtf8().append('\n').constData(), stderr);
    return 1;
}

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

void add_options(QCommandLineParser& parser) {
    parser.addOption(
        {kWorksheet,
         u"印刷用の練習プリント（A4 の PDF、2 ページ目は答え）を <ファイル> に書いて終わります。"
         u"画面（ディスプレイ）がなくても作れます。"_qs,
         u"ファイル"_qs});
    parser.addOption({kMeters,
                      u"プリントの 1 ページの計器の数（1～%1、ふつうは %2）。"_qs.arg(kMaxMeters)
                          .arg(kDefaultMeters),
                      u"数"_qs});
    parser.addOption(
        {kSeed,
         u"プリントの問題を決める数。同じ数で同じプリントができます（ないときは選んで、答えのページの下に書きます）。"_qs,
         u"数"_qs});
    parser.addOption(
        {kOnTicks, u"プリントの針をすべて目盛りの上に置きます（ふつうは目盛りの間）。"_qs});
    parser.addOption(
        {kCount,
         u"プリントを <数> 枚（1～%1）作ります。シードは 1 枚ごとに 1 ずつ増え、ファイルの名前には"
         u"番号が付きます（sheet.pdf なら sheet-1.pdf、sheet-2.pdf …）。"_qs.arg(kMaxCount),
         u"数"_qs});
}

QStringList sheet_options() { return {kInstrument, kMeters, kSeed, kOnTicks, kCount, kConnect}; }

QString numbered(const QString& path, int n) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder's name, or the one that begins a hidden file's, starts no extension.
    const qsizetype at = dot > slash + 1 ? dot : path.size();
    return path.left(at) + u'-' + QString::number(n) + path.mid(at);
}

std::optional<int> run(const QCommandLineParser& parser) {
    if (!parser.isSet(kWorksheet)) return std::nullopt;
    Options options;
    options.connect = parser.isSet(kConnect);
    if (options.connect) {
        // A wiring sheet has no meters to count and no needles to put on ticks.
        for (const QString& name : {kMeters, kOnTicks}) {
            if (parser.isSet(name)) {
                return fail(
                    u"--%1 は、つなぎ方のプリント（--connect）では使えません。--%1 をとってください。"_qs
                        .arg(name));
            }
        }
    }
    if (parser.isSet(kInstrument)) {
        const auto instruments = parse_instruments(parser.value(kInstrument));
        if (!instruments) {
            return fail(
                u"--instrument には %1 のどれかを書いてください（「%2」は使えません）。"_qs.arg(
                    instruments_names(), parser.value(kInstrument)));
        }
        options.instruments = *instruments;
    }
    if (parser.isSet(kMeters)) {
        bool ok = false;
        options.meters = parser.value(kMeters).toInt(&ok);
        if (!ok || options.meters < 1 || options.meters > kMaxMeters) {
            return fail(
                u"--meters には 1 から %1 までの数を書いてください（「%2」は使えません）。"_qs
                    .arg(kMaxMeters)
                    .arg(parser.value(kMeters)));
        }
    }
    if (parser.isSet(kSeed)) {
        bool ok = false;
        options.seed = parser.value(kSeed).toUInt(&ok);
        if (!ok) {
            return fail(
                u"--seed には 0 から 4294967295 までの整数を書いてください（「%1」は使えません）。"_qs
                    .arg(parser.value(kSeed)));
        }
    } else {
        options.seed = chosen_seed();
    }
    options.on_ticks = parser.isSet(kOnTicks);

    const QString path = parser.value(kWorksheet);
    QStringList paths{path};
    if (parser.isSet(kCount)) {
        bool ok = false;
        const int count = parser.value(kCount).toInt(&ok);
        if (!ok || count < 1 || count > kMaxCount) {
            return fail(
                u"--count には 1 から %1 までの数を書いてください（「%2」は使えません）。"_qs
                    .arg(kMaxCount)
                    .arg(parser.value(kCount)));
        }
        paths.clear();
        for (int n = 1; n <= count; ++n) paths << numbered(path, n);
    }
    // Every file is looked at before the first is written, so that a refused name among them
    // leaves all of them as they were.
    for (const QString& p : paths) {
        if (const QString refused = refused_path(p); !refused.isEmpty()) return fail(refused);
    }
    Options sheet = options;
    for (const QString& p : paths) {
        if (const QString error = save(sheet, p); !error.isEmpty()) return fail(error);
        std::fputs(u"プリントを「%1」に書きました（シード %2）。\n"_qs.arg(p)
                       .arg(sheet.seed)
                       .toUtf8()
                       .constData(),
                   stdout);
        // Past the largest seed the next is 0: each sheet's key names its own seed.
        ++sheet.seed;
    }
    return 0;
}

}  // namespace worksheet
