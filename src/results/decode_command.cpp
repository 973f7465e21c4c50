/*
 * Answers --decode on the command line by turning the words after it into codes, decoding them and
 * printing a report. gather collects the codes, decode_all gives each a result or a refusal, and
 * table or csv lays out the results. Refusals go to stderr and the report to stdout, so a
 * redirected report has no messages mixed in. add_options must come before the parser processes
 * the command line, and run after.
 */
#include "results/decode_command.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace results {
namespace {

const QString kDecode = u"decode"_qs;
const QString kCsv = u"csv"_qs;

void put(const QString& text, FILE* stream) { std::fputs(text.toUtf8().constData(), stream); }

// The lines of a file as a teacher saved them, in UTF-8, with Windows' line ends too.
QStringList lines_of(QFile& file) {
    QStringList lines;
    // Splitting at the line feed leaves a Windows line its carriage return, which code_in trims;
    // blank lines are dropped here.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (const QString code = code_in(line); !code.isEmpty()) lines << code;
    }
    return lines;
}

}  // namespace

// Both options are flags that take no value, so the codes arrive as positional arguments, where
// run picks them up.
void add_options(QCommandLineParser& parser) {
    parser.addOption(
        {kDecode,
         u"生徒が写した結果のコードを読んで、表にして終わります。コードはいくつでも並べられます。"
         u"- と書くと標準入力から、ファイルの名前を書くとそのファイルから、1 行に 1 つずつ"
         u"読みます。画面（ディスプレイ）がなくても使えます。"_qs});
    parser.addOption(
        {kCsv,
         u"--decode の結果を、表ではなく CSV で書きます（表計算ソフトに読み込むときに）。"_qs});
}

QStringList decode_options() { return {kCsv}; }

Gathered gather(const QStringList& words) {
    Gathered g;
    for (const QString& word : words) {
        if (word == u"-"_qs) {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly)) {
                return {{}, u"標準入力を読めません。"_qs};
            }
            g.codes << lines_of(in);
            continue;
        }
        // A code has no dot nor slash; a word with them that is no file is named as a file.
        const QFileInfo info(word);
        const bool path = word.contains(u'/') || word.contains(u'.');
        if (info.isFile() || path) {
            QFile file(word);
            // One unreadable file discards the codes gathered before it, and run then decodes
            // nothing.
            if (!file.open(QIODevice::ReadOnly)) {
                return {{}, u"ファイル「%1」を読めません。"_qs.arg(word)};
            }
            g.codes << lines_of(file);
            continue;
        }
        g.codes << code_in(word);
    }
    return g;
}

std::optional<int> run(const QCommandLineParser& parser, const KindNames& names) {
    if (!parser.isSet(kDecode)) return std::nullopt;
    const Gathered g = gather(parser.positionalArguments());
    if (!g.error.isEmpty()) {
        put(g.error + u'\n', stderr);
        return 1;
    }
    if (g.codes.isEmpty()) {
        put(u"読むコードがありません。--decode のあとにコードを書いてください"
            u"（- で標準入力、ファイルの名前でそのファイルから読みます）。\n"_qs,
            stderr);
        return 1;
    }
    const std::vector<Line> lines = decode_all(g.codes);
    int status = 0;
    for (const Line& line : lines) {
        // A refused code makes the exit code 1, but the rest are still reported.
        if (line.decoded.result) continue;
        put(line.decoded.refusal + u'\n', stderr);
        status = 1;
    }
    put(parser.isSet(kCsv) ? csv(lines, names) : table(lines, names), stdout);
    return status;
}

}  // namespace results
