/*
 * Registers the worksheet's command-line options and, once the parser has read the arguments,
 * carries them out. run() checks each value in turn, gathers them in an Options and passes that to
 * save(), stopping at the first error. It returns an exit code, 0 or 1, or nullopt when no
 * worksheet was asked for and no option needing one was given.
 */
#include "worksheet/command_line.h"

#include <QCommandLineParser>
#include <cstdio>

#include "worksheet/worksheet.h"

namespace worksheet {
namespace {

const QString kWorksheet = u"worksheet"_qs;
const QString kInstrument = u"instrument"_qs;
const QString kMeters = u"meters"_qs;
const QString kSeed = u"seed"_qs;
const QString kOnTicks = u"on-ticks"_qs;

int fail(const QString& message) {
    // The message goes out as UTF-8; returning 1 lets run() report and leave in one statement.
    std::fputs(message.toUtf8().append('\n').constData(), stderr);
    return 1;
}

}  // namespace

void add_options(QCommandLineParser& parser) {
    parser.addOption(
        {kWorksheet,
         u"印刷用の練習プリント（A4 の PDF、2 ページ目は答え）を <ファイル> に書いて終わります。"_qs,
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
}

std::optional<int> run(const QCommandLineParser& parser) {
    if (!parser.isSet(kWorksheet)) {
        // --instrument is not in this list, so giving it without --worksheet is no error here.
        for (const QString& name : {kMeters, kSeed, kOnTicks}) {
            if (parser.isSet(name)) {
                return fail(u"--%1 は --worksheet といっしょに使います。"_qs.arg(name));
            }
        }
        return std::nullopt;
    }
    Options options;
    if (parser.isSet(kInstrument)) {
        const auto instruments = parse_instruments(parser.value(kInstrument));
        if (!instruments) {
            // Both strings go into a single arg() call, so a %1 typed by the user is not
            // substituted in turn.
            return fail(
                u"--instrument には %1 のどれかを書いてください（「%2」は使えません）。"_qs.arg(
                    instruments_names(), parser.value(kInstrument)));
        }
        options.instruments = *instruments;
    }
    if (parser.isSet(kMeters)) {
        bool ok = false;
        options.meters = parser.value(kMeters).toInt(&ok);
        // ok is false for text that is no integer or overflows; 0 parses but fails the range
        // check.
        if (!ok || options.meters < 1 || options.meters > kMaxMeters) {
            return fail(
                u"--meters には 1 から %1 までの数を書いてください（「%2」は使えません）。"_qs
                    .arg(kMaxMeters)
                    .arg(parser.value(kMeters)));
        }
    }
    if (parser.isSet(kSeed)) {
        bool ok = false;
        // Negative numbers and 4294967296 or more leave ok false.
        options.seed = parser.value(kSeed).toUInt(&ok);
        if (!ok) {
            return fail(
                u"--seed には 0 から 4294967295 までの整数を書いてください（「%1」は使えません）。"_qs
                    .arg(parser.value(kSeed)));
        }
    } else {
        // Chosen before saving, so the closing message can name the seed that repeats this sheet.
        options.seed = chosen_seed();
    }
    options.on_ticks = parser.isSet(kOnTicks);

    const QString path = parser.value(kWorksheet);
    // An empty string from save() means success; otherwise it is the message to show.
    if (const QString error = save(options, path); !error.isEmpty()) return fail(error);
    std::fputs(u"プリントを「%1」に書きました（シード %2）。\n"_qs.arg(path)
                   .arg(options.seed)
                   .toUtf8()
                   .constData(),
               stdout);
    return 0;
}

}  // namespace worksheet
