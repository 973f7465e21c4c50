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
const QString kCount = u"count"_qs;
// The connection practice's own option, declared with it; beside --worksheet it makes the sheet
// of wiring questions.
const QString kConnect = u"connect"_qs;

int fail(const QString& message) {
    std::fputs(message.toUtf8().append('\n').constData(), stderr);
    return 1;
}

}  // namespace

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
