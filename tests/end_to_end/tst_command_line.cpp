#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.h"
#include "meter/range_table.h"
#include "program_run.h"
#include "worksheet/worksheet.h"

// The program as a teacher starts it from a terminal, over ssh or from a timer: what it opens,
// what it refuses and why, in Japanese, and what it leaves on the disk.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void without_a_display_data();
    void without_a_display();
    void sheet_without_a_display();
    void windows_open_data();
    void windows_open();
    void refused_data();
    void refused();
    void not_a_file_data();
    void not_a_file();
    void files_written_over_data();
    void files_written_over();
    void write_failures_data();
    void write_failures();
    void count_data();
    void count();
    void count_refused_name_writes_none();
    void a_third_mode_data();
    void a_third_mode();
    void plain_start_row_data();
    void plain_start_row();
    void decode_data();
    void decode();

private:
    QTemporaryDir dir_;
};

namespace {

using Run = ProgramRun;

// The environment of a terminal with no display at all: no X, no Wayland, no platform named.
QProcessEnvironment no_display() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs, u"QT_QPA_PLATFORM"_qs}) {
        env.remove(name);
    }
    return env;
}

// The message without Qt's chatter about its runtime folder, which is no message of ours.
QString message(const Run& r) {
    QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(u"QStandardPaths:"_qs); });
    return lines.join(u'\n');
}

// A message in Japanese gives its reason in Japanese too: past the names the user typed and the
// program's own (its command's, as Qt's refusals begin, and its instruments'), no word of the
// system's English (No space left on device) is left in it.
bool english_in(QString text, const QStringList& typed) {
    for (const QString& t : typed) {
        text.remove(t);
        // Qt names an option it does not know without its dashes.
        if (t.startsWith(u'-')) text.remove(QString(t).remove(QRegularExpression(u"^-+"_qs)));
    }
    text.remove(u"voltmeter-trainer"_qs);
    for (const QString& name : meter::option_names()) text.remove(name);
    text.remove(QRegularExpression(u"--[a-z-]+"_qs));
    return text.contains(QRegularExpression(u"[A-Za-z]{2,}"_qs));
}

// The title of the window the program opens, as it says after its first paint when its logging
// rules ask it to; empty when it says none in time, or ends first. It is then ended.
QString window_opened(const QStringList& args, QProcessEnvironment env) {
    env.insert(u"QT_LOGGING_RULES"_qs, u"qt.qpa.*=false;voltmeter.window.info=true"_qs);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VOLTMETER_TRAINER), args);
    const QString said = u"voltmeter.window: "_qs;
    QString title;
    QByteArray printed;
    const QDeadlineTimer deadline(30000);
    while (title.isEmpty() && p.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        printed += p.readAll();
        for (const QString& line : QString::fromUtf8(printed).split(u'\n')) {
            if (line.startsWith(said)) title = line.mid(said.size());
        }
    }
    // Still running: the window stays open until it is closed.
    if (p.state() != QProcess::Running) title.clear();
    p.kill();
    p.waitForFinished();
    return title;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

worksheet::Options sheet(std::uint32_t seed,
                         worksheet::Instruments instruments = {&meter::kVoltmeter}) {
    worksheet::Options options;
    options.seed = seed;
    options.instruments = std::move(instruments);
    return options;
}

// What stands at a path, the link itself rather than what it points to: the same file, untouched,
// has the same of both.
struct Standing {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    friend bool operator==(const Standing&, const Standing&) = default;
};

Standing standing(const QString& path) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0) return {};
    return {true, s.st_mode, s.st_ino};
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// A fresh folder for each case, inside the test's own.
QString fresh_folder(const QTemporaryDir& dir) {
    const QString name = QString::fromLatin1(QTest::currentTestFunction()) + u"-"_qs +
                         QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    QDir(dir.path()).mkpath(name);
    return dir.filePath(name);
}

}  // namespace

void TestCommandLine::initTestCase() { QVERIFY(dir_.isValid()); }

void TestCommandLine::without_a_display_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");  // on stdout for 0, else on stderr

    // Qt used to abort with 134 on each of these, as it looked for a display to open.
    QTest::newRow("help") << QStringList{u"--help"_qs} << 0 << u"--count <数>"_qs;
    QTest::newRow("version") << QStringList{u"--version"_qs} << 0 << u"voltmeter-trainer "_qs;
    // Qt's own lines, in Japanese like the program's: Qt's Japanese leaves the help lines in
    // English, and the program words them itself.
    QTest::newRow("Qt's lines in Japanese")
        << QStringList{u"-h"_qs} << 0
        << u"オプション:\n"
           u"  -h, --help          オプションの説明を表示して終わります。\n"
           u"  --help-all          Qt のオプションの説明もあわせて表示して終わります。\n"
           u"  -v, --version       バージョンを表示して終わります。\n"_qs;
    QTest::newRow("a refusal") << QStringList{u"--light"_qs} << 1
                               << u"--light は --practice か --connect といっしょに使います。"_qs;
    // The windows need a display, and say so.
    QTest::newRow("the menu") << QStringList{} << 1 << u"画面（ディスプレイ）が見つからない"_qs;
    QTest::newRow("the practice") << QStringList{u"--practice"_qs, u"--instrument"_qs,
                                                 u"ammeter"_qs}
                                  << 1 << u"画面（ディスプレイ）が見つからない"_qs;
    // Each mode and the options a teacher most needs, listed with the names of their values.
    QTest::newRow("help: the practice") << QStringList{u"--help"_qs} << 0 << u"\n  --practice "_qs;
    QTest::newRow("help: the instrument")
        << QStringList{u"--help"_qs} << 0 << u"\n  --instrument <計器> "_qs;
    QTest::newRow("help: the ammeter") << QStringList{u"--help"_qs} << 0 << u"ammeter（電流計）"_qs;
    QTest::newRow("help: the sheet")
        << QStringList{u"--help"_qs} << 0 << u"\n  --worksheet <ファイル> "_qs;
    QTest::newRow("help: the sheet's meters")
        << QStringList{u"--help"_qs} << 0 << u"\n  --meters <数> "_qs;
    QTest::newRow("help: needles on ticks")
        << QStringList{u"--help"_qs} << 0 << u"\n  --on-ticks "_qs;
}

void TestCommandLine::without_a_display() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, said);

    const Run r = run_trainer(args, no_display());
    QCOMPARE(r.code, code);
    QVERIFY2((code == 0 ? r.out : message(r)).contains(said), qPrintable(r.out + r.err));
}

// Made over ssh the sheet is the one the desktop makes, to the byte, its fonts included: the
// library's bytes in this process, which has a QApplication as the program had for a sheet.
void TestCommandLine::sheet_without_a_display() {
    const QString path = dir_.filePath(u"no-display.pdf"_qs);
    const Run r = run_trainer(
        {u"--worksheet"_qs, path, u"--seed"_qs, u"9"_qs, u"--instrument"_qs, u"mixed"_qs},
        no_display());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(contents(path), worksheet::pdf(sheet(9, *worksheet::parse_instruments(u"mixed"_qs))));
}

void TestCommandLine::windows_open_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("title");

    const QString menu = u"電圧計メニュー"_qs;
    const QString practice = u"電圧計の読み方　練習"_qs;
    QTest::newRow("the menu") << QStringList{} << true << menu;
    QTest::newRow("the menu with ふりがな") << QStringList{u"--furigana"_qs} << true << menu;
    QTest::newRow("the practice") << QStringList{u"--practice"_qs, u"--light"_qs} << true
                                  << practice;
    QTest::newRow("the practice with ふりがな")
        << QStringList{u"--practice"_qs, u"--furigana"_qs} << true << practice;
    QTest::newRow("the ammeter's practice")
        << QStringList{u"--practice"_qs, u"--instrument"_qs, u"ammeter"_qs} << true
        << u"電流計の読み方　練習"_qs;
    QTest::newRow("the connection practice with ふりがな")
        << QStringList{u"--connect"_qs, u"--furigana"_qs} << true << u"電圧計のつなぎ方　練習"_qs;
    // -reverse is Qt's, not -r -e -v: not the version, and the practice still opens.
    QTest::newRow("after one of Qt's options")
        << QStringList{u"-reverse"_qs, u"--practice"_qs} << true << practice;
    // A platform named on the command line is a display, with no variable set.
    QTest::newRow("on a platform named")
        << QStringList{u"-platform"_qs, u"offscreen"_qs, u"--practice"_qs} << false << practice;
}

// The window the options ask for opens, and runs until it is closed.
void TestCommandLine::windows_open() {
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(QString, title);

    QCOMPARE(window_opened(args, display ? offscreen_environment() : no_display()), title);
}

void TestCommandLine::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");

    // A value left out: the next option was taken for it, and a file named --meters written.
    QTest::newRow("the file left out")
        << QStringList{u"--worksheet"_qs, u"--meters"_qs, u"3"_qs}
        << u"--worksheet の値がありません（すぐあとの「--meters」はオプションに見えます）。"_qs;
    QTest::newRow("a file's name after one dash")
        << QStringList{u"--worksheet"_qs, u"-a.pdf"_qs} << u"./-a.pdf のように"_qs;
    QTest::newRow("a seed left out")
        << QStringList{u"--worksheet"_qs, u"s.pdf"_qs, u"--seed"_qs, u"--on-ticks"_qs}
        << u"--seed の値がありません"_qs;
    QTest::newRow("a word after the options")
        << QStringList{u"--worksheet"_qs, u"s.pdf"_qs, u"--meters"_qs, u"3"_qs, u"4"_qs}
        << u"どのオプションの値でもない「4」があります。"_qs;
    QTest::newRow("words before the menu")
        << QStringList{u"a"_qs, u"b"_qs} << u"どのオプションの値でもない「a」「b」があります。"_qs;
    // Qt keeps the last of a repeated option and says nothing.
    QTest::newRow("a seed twice") << QStringList{u"--worksheet"_qs, u"s.pdf"_qs,  u"--seed"_qs,
                                                 u"1"_qs,           u"--seed"_qs, u"2"_qs}
                                  << u"--seed が 2 回あります（1、2）。1 回だけ書いてください。"_qs;
    QTest::newRow("two files") << QStringList{u"--worksheet"_qs, u"a.pdf"_qs, u"--worksheet"_qs,
                                              u"b.pdf"_qs}
                               << u"--worksheet が 2 回あります（a.pdf、b.pdf）。"_qs;
    QTest::newRow("the light view twice")
        << QStringList{u"--practice"_qs, u"--light"_qs, u"--light"_qs} << u"--light が 2 回"_qs;
    // The sheet used to be written and the practice never opened.
    QTest::newRow("the practice and a sheet")
        << QStringList{u"--practice"_qs, u"--worksheet"_qs, u"s.pdf"_qs}
        << u"--practice と --worksheet は、いっしょには使えません。"_qs;
    QTest::newRow("both practices") << QStringList{u"--practice"_qs, u"--connect"_qs}
                                    << u"--practice と --connect は、いっしょには使えません。"_qs;
    QTest::newRow("a sheet's option with the practice")
        << QStringList{u"--practice"_qs, u"--meters"_qs, u"4"_qs}
        << u"--meters は --worksheet といっしょに使います。"_qs;
    QTest::newRow("the light view with a sheet")
        << QStringList{u"--worksheet"_qs, u"s.pdf"_qs, u"--light"_qs}
        << u"--light は --practice か --connect といっしょに使います。"_qs;
    QTest::newRow("an instrument alone")
        << QStringList{u"--instrument"_qs, u"ammeter"_qs}
        << u"--instrument は --practice か --connect か --worksheet"_qs;
    // Refused for what it lacks, whatever its name: the sheet's mixed too.
    QTest::newRow("the sheet's instrument alone")
        << QStringList{u"--instrument"_qs, u"mixed"_qs}
        << u"--instrument は --practice か --connect か --worksheet といっしょに使います。"_qs;
    QTest::newRow("an instrument it does not know")
        << QStringList{u"--practice"_qs, u"--instrument"_qs, u"thermometer"_qs}
        << u"練習の計器 thermometer はありません。voltmeter または ammeter を選んでください。"_qs;
    // The names are the rows' own, exactly.
    QTest::newRow("an instrument's name in capitals")
        << QStringList{u"--connect"_qs, u"--instrument"_qs, u"Ammeter"_qs}
        << u"練習の計器 Ammeter はありません。"_qs;
    QTest::newRow("an option it does not know")
        << QStringList{u"--no-such-option"_qs} << u"'no-such-option' は未知のオプションです。"_qs;
    QTest::newRow("a count alone") << QStringList{u"--count"_qs, u"3"_qs}
                                   << u"--count は --worksheet といっしょに使います。"_qs;
    QTest::newRow("no sheets") << QStringList{u"--worksheet"_qs, u"s.pdf"_qs, u"--count"_qs,
                                              u"0"_qs}
                               << u"--count には 1 から 1000 までの数"_qs;
    QTest::newRow("more sheets than the most")
        << QStringList{u"--worksheet"_qs, u"s.pdf"_qs, u"--count"_qs, u"1001"_qs}
        << u"（「1001」は使えません）"_qs;
    QTest::newRow("a file with no name")
        << QStringList{u"--worksheet"_qs, u""_qs} << u"ファイルの名前がありません"_qs;
}

// Refused with exit code 1 and a message in Japanese that says what is wrong, before anything is
// written or opened: the folder it was started in is left empty.
void TestCommandLine::refused() {
    QFETCH(QStringList, args);
    QFETCH(QString, said);

    const QString folder = fresh_folder(dir_);
    const Run r = run_trainer(args, offscreen_environment(), folder, 10000);
    QCOMPARE(r.code, 1);
    QVERIFY2(message(r).contains(said), qPrintable(r.err));
    QVERIFY2(!english_in(message(r), args), qPrintable(r.err));
    QCOMPARE(entries(folder), QStringList());
}

void TestCommandLine::not_a_file_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");

    QTest::newRow("a folder") << u"folder"_qs << u"はフォルダなので"_qs;
    QTest::newRow("a pipe") << u"pipe"_qs << u"は名前付きパイプなので"_qs;
    // As /dev/null, which the save used to replace with a PDF when run as root.
    QTest::newRow("a device") << u"device"_qs << u"は装置（デバイス）のファイルなので"_qs;
    QTest::newRow("a link to a folder")
        << u"link to folder"_qs << u"はシンボリックリンクで、その先がフォルダなので"_qs;
    QTest::newRow("a link to a pipe")
        << u"link to pipe"_qs << u"はシンボリックリンクで、その先が名前付きパイプなので"_qs;
    QTest::newRow("a loop of links")
        << u"loop"_qs << u"はシンボリックリンクで、リンクが循環しているので"_qs;
}

// Not a file a sheet may replace: refused with a message that says what stands there, and that
// left as it was, with no file of the save's beside it.
void TestCommandLine::not_a_file() {
    QFETCH(QString, kind);
    QFETCH(QString, said);

    const QString folder = fresh_folder(dir_);
    const QString path = QDir(folder).filePath(u"sheet.pdf"_qs);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray aside = QFile::encodeName(QDir(folder).filePath(u"aside"_qs));
    if (kind == u"folder"_qs) {
        QVERIFY(QDir(folder).mkdir(u"sheet.pdf"_qs));
    } else if (kind == u"pipe"_qs) {
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (kind == u"device"_qs) {
        // A device of its own, in the test's folder: a save that replaced it harms nothing.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QSKIP("making a device takes root");
        }
    } else if (kind == u"link to folder"_qs) {
        QVERIFY(QDir(folder).mkdir(u"aside"_qs));
        QCOMPARE(::symlink(aside.constData(), name.constData()), 0);
    } else if (kind == u"link to pipe"_qs) {
        QCOMPARE(::mkfifo(aside.constData(), 0644), 0);
        QCOMPARE(::symlink(aside.constData(), name.constData()), 0);
    } else if (kind == u"loop"_qs) {
        QCOMPARE(::symlink(name.constData(), aside.constData()), 0);
        QCOMPARE(::symlink(aside.constData(), name.constData()), 0);
    }
    const Standing before = standing(path);
    const Standing target_before = standing(QString::fromLocal8Bit(aside));
    const QStringList listed = entries(folder);

    const Run r = run_trainer({u"--worksheet"_qs, path, u"--seed"_qs, u"1"_qs});
    QCOMPARE(r.code, 1);
    QVERIFY2(message(r).contains(u"「%1」%2"_qs.arg(path, said)), qPrintable(r.err));
    QVERIFY2(message(r).contains(u"プリントを書きませんでした"_qs), qPrintable(r.err));
    QVERIFY2(!english_in(message(r), {path}), qPrintable(r.err));
    QVERIFY(standing(path) == before);
    QVERIFY(standing(QString::fromLocal8Bit(aside)) == target_before);
    QCOMPARE(entries(folder), listed);
}

void TestCommandLine::files_written_over_data() {
    QTest::addColumn<bool>("linked");
    QTest::newRow("a file") << false;
    QTest::newRow("a link to a file") << true;
}

// A file of its own standing at the path is replaced, as a sheet printed again is; through a
// link the file it points to is, and the link stays.
void TestCommandLine::files_written_over() {
    QFETCH(bool, linked);

    const QString folder = fresh_folder(dir_);
    const QString file = QDir(folder).filePath(u"old.pdf"_qs);
    const QString path = linked ? QDir(folder).filePath(u"sheet.pdf"_qs) : file;
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("last week's sheet");
    }
    if (linked) QVERIFY(QFile::link(file, path));

    const Run r = run_trainer({u"--worksheet"_qs, path, u"--seed"_qs, u"31"_qs});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(contents(file), worksheet::pdf(sheet(31)));
    QCOMPARE(QFileInfo(path).isSymLink(), linked);
    QCOMPARE(entries(folder).size(), linked ? 2 : 1);
}

void TestCommandLine::write_failures_data() {
    QTest::addColumn<QString>("mount");  // the options of the folder's own small file system
    QTest::addColumn<int>("filled");     // bytes written there first
    QTest::addColumn<QString>("said");

    // A sheet of one voltmeter is about 23 kB: 56 kB of 64 kB taken leave it too little room.
    QTest::newRow("a full disk") << u"size=64k"_qs << 56 * 1024
                                 << u"（ディスクがいっぱいで、空きがありません）"_qs;
    QTest::newRow("a read-only disk")
        << u"ro"_qs << 0 << u"（読み出し専用の場所なので、書きこめません）"_qs;
}

// The disk lets the sheet down, in a file system of the test's own (a small tmpfs, mounted in a
// namespace of the test's own, where that is allowed): the message names the reason in
// Japanese, and no part of a sheet is left where the sheet was to be.
void TestCommandLine::write_failures() {
    QFETCH(QString, mount);
    QFETCH(int, filled);
    QFETCH(QString, said);

    if (run_program(u"unshare"_qs, {u"-rm"_qs, u"true"_qs}).code != 0) {
        QSKIP("no mount namespace of the test's own here (unshare -rm)");
    }
    const QString folder = fresh_folder(dir_);
    const QString path = QDir(folder).filePath(u"sheet.pdf"_qs);
    // What the folder holds after the program has run, listed from inside the namespace.
    const QString script =
        u"mount -t tmpfs -o \"$3\" tmpfs \"$2\" || exit 99\n"
        u"[ \"$4\" -eq 0 ] || head -c \"$4\" /dev/zero > \"$2/filler\" || exit 98\n"
        u"\"$1\" --worksheet \"$2/sheet.pdf\" --seed 3\n"
        u"code=$?\n"
        u"ls -A \"$2\"\n"
        u"exit $code\n"_qs;
    const Run r = run_program(
        u"unshare"_qs, {u"-rm"_qs, u"sh"_qs, u"-c"_qs, script, u"sh"_qs,
                        QStringLiteral(VOLTMETER_TRAINER), folder, mount, QString::number(filled)});
    QVERIFY2(r.code != 99 && r.code != 98, qPrintable(r.err));
    QCOMPARE(r.code, 1);
    QVERIFY2(message(r).contains(u"プリントを「%1」に書けませんでした%2"_qs.arg(path, said)),
             qPrintable(r.err));
    QVERIFY2(!english_in(message(r), {path}), qPrintable(r.err));
    QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts),
             filled ? QStringList{u"filler"_qs} : QStringList{});
}

void TestCommandLine::count_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<std::uint32_t>>("seeds");

    QTest::newRow("three sheets") << u"sheet.pdf"_qs
                                  << QStringList{u"--count"_qs, u"3"_qs, u"--seed"_qs, u"41"_qs}
                                  << QStringList{u"sheet-1.pdf"_qs, u"sheet-2.pdf"_qs,
                                                 u"sheet-3.pdf"_qs}
                                  << QList<std::uint32_t>{41, 42, 43};
    QTest::newRow("one sheet, numbered as well")
        << u"sheet.pdf"_qs << QStringList{u"--count"_qs, u"1"_qs, u"--seed"_qs, u"5"_qs}
        << QStringList{u"sheet-1.pdf"_qs} << QList<std::uint32_t>{5};
    QTest::newRow("a name without an extension")
        << u"sheet"_qs << QStringList{u"--count"_qs, u"2"_qs, u"--seed"_qs, u"7"_qs}
        << QStringList{u"sheet-1"_qs, u"sheet-2"_qs} << QList<std::uint32_t>{7, 8};
    QTest::newRow("a dot in the folder's name")
        << u"week.3/sheet"_qs << QStringList{u"--count"_qs, u"2"_qs, u"--seed"_qs, u"7"_qs}
        << QStringList{u"week.3/sheet-1"_qs, u"week.3/sheet-2"_qs} << QList<std::uint32_t>{7, 8};
    // Past the largest seed the next is 0, each sheet's key saying its own.
    QTest::newRow("past the largest seed")
        << u"sheet.pdf"_qs << QStringList{u"--count"_qs, u"2"_qs, u"--seed"_qs, u"4294967295"_qs}
        << QStringList{u"sheet-1.pdf"_qs, u"sheet-2.pdf"_qs}
        << QList<std::uint32_t>{4294967295u, 0};
}

// --count N makes N sheets in one run, numbered before the extension, with consecutive seeds:
// each the very sheet its seed makes alone, and each named on stdout with its seed.
void TestCommandLine::count() {
    QFETCH(QString, name);
    QFETCH(QStringList, args);
    QFETCH(QStringList, files);
    QFETCH(QList<std::uint32_t>, seeds);

    const QString folder = fresh_folder(dir_);
    QDir(folder).mkpath(QFileInfo(QDir(folder).filePath(name)).path());
    const Run r = run_trainer(QStringList{u"--worksheet"_qs, QDir(folder).filePath(name)} + args +
                              QStringList{u"--instrument"_qs, u"ammeter"_qs});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QStringList written;
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts)) written << line;
    QCOMPARE(written.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = QDir(folder).filePath(files[i]);
        QCOMPARE(written[i],
                 u"プリントを「%1」に書きました（シード %2）。"_qs.arg(file).arg(seeds[i]));
        QCOMPARE(contents(file), worksheet::pdf(sheet(seeds[i], {&meter::kAmmeter})));
    }
    QVERIFY(!QFile::exists(QDir(folder).filePath(name)));
}

// A name among them that is not a file is found before the first sheet is written: none is.
void TestCommandLine::count_refused_name_writes_none() {
    const QString folder = fresh_folder(dir_);
    QVERIFY(QDir(folder).mkdir(u"sheet-2.pdf"_qs));
    const Run r = run_trainer(
        {u"--worksheet"_qs, QDir(folder).filePath(u"sheet.pdf"_qs), u"--count"_qs, u"3"_qs});
    QCOMPARE(r.code, 1);
    QVERIFY2(message(r).contains(u"sheet-2.pdf」はフォルダなので"_qs), qPrintable(r.err));
    QCOMPARE(entries(folder), QStringList{u"sheet-2.pdf"_qs});
}

void TestCommandLine::a_third_mode_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("refused");

    QTest::newRow("the mode alone") << QStringList{u"--connect"_qs} << true << QString();
    QTest::newRow("with an option it shares")
        << QStringList{u"--connect"_qs, u"--instrument"_qs, u"ammeter"_qs} << true << QString();
    // A mode that takes another's option is the mode: a sheet of wiring questions.
    QTest::newRow("a sheet of it")
        << QStringList{u"--worksheet"_qs, u"s.pdf"_qs, u"--connect"_qs} << false << QString();
    QTest::newRow("a sheet of it, the other way round")
        << QStringList{u"--connect"_qs, u"--worksheet"_qs, u"s.pdf"_qs} << false << QString();
    QTest::newRow("with the practice")
        << QStringList{u"--practice"_qs, u"--connect"_qs} << false
        << u"--practice と --connect は、いっしょには使えません。どちらか一つにしてください。"_qs;
    QTest::newRow("with the practice's option")
        << QStringList{u"--connect"_qs, u"--light"_qs} << true
        << u"--light は --practice といっしょに使います。"_qs;
    QTest::newRow("an option of all three alone")
        << QStringList{u"--instrument"_qs, u"ammeter"_qs} << true
        << u"--instrument は --practice か --worksheet か --connect といっしょに使います。"_qs;
}

// The program's table of modes with one more row, as the connection practice adds it: what
// opens a window and what is refused follow from the rows alone.
void TestCommandLine::a_third_mode() {
    QFETCH(QStringList, args);
    QFETCH(bool, window);
    QFETCH(QString, refused);

    const app::Mode modes[] = {
        {u"practice"_qs, true, {u"instrument"_qs, u"light"_qs}},
        {u"worksheet"_qs, false, {u"instrument"_qs, u"connect"_qs}},
        {u"connect"_qs, true, {u"instrument"_qs}},
    };
    const auto declare = [](QCommandLineParser& parser) {
        parser.addOptions({{u"practice"_qs, u"p"_qs},
                           {u"worksheet"_qs, u"w"_qs, u"f"_qs},
                           {u"connect"_qs, u"c"_qs},
                           {u"instrument"_qs, u"i"_qs, u"i"_qs},
                           {u"light"_qs, u"l"_qs}});
    };
    const QStringList arguments = QStringList{u"voltmeter-trainer"_qs} + args;
    QCommandLineParser before;
    declare(before);
    QCOMPARE(app::opens_window(before, arguments, modes), window);
    QCommandLineParser parser;
    declare(parser);
    QVERIFY(parser.parse(arguments));
    QCOMPARE(app::refusal(parser, modes), refused);
}

void TestCommandLine::plain_start_row_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("refused");

    QTest::newRow("its option alone") << QStringList{u"--furigana"_qs} << QString();
    QTest::newRow("its option with the mode that shares it")
        << QStringList{u"--practice"_qs, u"--furigana"_qs} << QString();
    QTest::newRow("its option with a mode that does not take it")
        << QStringList{u"--connect"_qs, u"--furigana"_qs}
        << u"--furigana は --practice といっしょに使います。"_qs;
    // The plain start takes only its own: another mode's option alone is still refused, and
    // the row with no option is never offered as "--".
    QTest::newRow("another mode's option alone")
        << QStringList{u"--light"_qs} << u"--light は --practice といっしょに使います。"_qs;
    QTest::newRow("another mode's option beside its own")
        << QStringList{u"--furigana"_qs, u"--light"_qs}
        << u"--light は --practice といっしょに使います。"_qs;
}

// A row with no option stands for the plain start, the menu and the quiz, and names the options
// they take; a table without one takes none there.
void TestCommandLine::plain_start_row() {
    QFETCH(QStringList, args);
    QFETCH(QString, refused);

    const app::Mode modes[] = {
        {QString(), true, {u"furigana"_qs}},
        {u"practice"_qs, true, {u"light"_qs, u"furigana"_qs}},
        {u"connect"_qs, true, {}},
    };
    const auto declare = [](QCommandLineParser& parser) {
        parser.addOptions({{u"practice"_qs, u"p"_qs},
                           {u"connect"_qs, u"c"_qs},
                           {u"light"_qs, u"l"_qs},
                           {u"furigana"_qs, u"f"_qs}});
    };
    const QStringList arguments = QStringList{u"voltmeter-trainer"_qs} + args;
    QCommandLineParser before;
    declare(before);
    QVERIFY(app::opens_window(before, arguments, modes));
    QCommandLineParser parser;
    declare(parser);
    QVERIFY(parser.parse(arguments));
    QCOMPARE(app::refusal(parser, modes), refused);
    // What is followed runs as the row it names, or with no mode as the plain start's.
    if (refused.isEmpty()) {
        QCOMPARE(app::chosen_mode(parser, modes),
                 args.contains(u"--practice"_qs) ? &modes[1] : &modes[0]);
    }
    if (args == QStringList{u"--furigana"_qs}) {
        QCOMPARE(app::refusal(parser, std::span(modes).subspan(1)),
                 u"--furigana は --practice といっしょに使います。"_qs);
    }
}

void TestCommandLine::decode_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");  // on stdin; a file codes.txt holds the same
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("out");  // lines of stdout, each as printed, spaces folded
    QTest::addColumn<QString>("err");

    const QString practice =
        u"001B-69YQ-ZV86 2027-03-09 読み方の練習 電圧計 5 2 3 ○×△○○×○×△○ "
        "目分量で読んでいない 1問、1目盛りのずれ 1問、そのほか 1問"_qs;
    const QString connection =
        u"1WWC-S1Q8-YCKB 2033-12-31 つなぎ方の練習 電流計 1 4 5 ○×××××△△△△ "
        "＋端子と－端子が逆 1問、電流計を並列につないだ 1問、ほかの部品をはかった 1問、"
        "２つの部品をまとめてはかった 1問、零点調整をしていない 1問"_qs;
    const QString header = u"コード 日付 練習 計器 ○ △ × 問題1～10 まちがい"_qs;
    QTest::newRow("two codes as a table")
        << QStringList{u"--decode"_qs, u"001b69yqzv86"_qs, u"1WWC-S1Q8-YCKB"_qs} << QByteArray()
        << 0 << QStringList{header, practice, connection} << QString();
    QTest::newRow("as CSV")
        << QStringList{u"--decode"_qs, u"--csv"_qs, u"001B-69YQ-ZV86"_qs} << QByteArray() << 0
        << QStringList{u"001B-69YQ-ZV86,2027-03-09,読み方の練習,電圧計,5,2,3,○,×,△,○,○,×,○,×,△,○,"
                       "0,0,0,0,0,0,0,0,1,0,0,0,0,0,1,0,1"_qs}
        << QString();
    // One mistyped code among good ones: named, and the others still read.
    QTest::newRow("a mistyped code refused")
        << QStringList{u"--decode"_qs, u"001B-69YQ-ZW86"_qs, u"1WWC-S1Q8-YCKB"_qs} << QByteArray()
        << 1 << QStringList{header, connection}
        << u"コード「001B-69YQ-ZW86」は読めません：打ちまちがいがあります（確かめの文字が合いません）。"_qs;
    QTest::newRow("the lines pupils pasted, from stdin")
        << QStringList{u"--decode"_qs, u"-"_qs}
        << u"電圧計の読み方 練習 ○5 △2 ×3 コード 001B-69YQ-ZV86\r\n\r\n1WWC-S1Q8-YCKB\r\n"_qs
               .toUtf8()
        << 0 << QStringList{header, practice, connection} << QString();
    QTest::newRow("a file of them") << QStringList{u"--decode"_qs, u"codes.txt"_qs}
                                    << QByteArray("001B-69YQ-ZV86\n1WWC-S1Q8-YCKB\n") << 0
                                    << QStringList{header, practice, connection} << QString();
    QTest::newRow("a file that is not there")
        << QStringList{u"--decode"_qs, u"nowhere.txt"_qs} << QByteArray() << 1 << QStringList{}
        << u"ファイル「nowhere.txt」を読めません。"_qs;
    QTest::newRow("no code") << QStringList{u"--decode"_qs} << QByteArray() << 1 << QStringList{}
                             << u"読むコードがありません。"_qs;
    QTest::newRow("CSV alone") << QStringList{u"--csv"_qs} << QByteArray() << 1 << QStringList{}
                               << u"--csv は --decode といっしょに使います。"_qs;
    QTest::newRow("codes without --decode")
        << QStringList{u"--practice"_qs, u"001B-69YQ-ZV86"_qs} << QByteArray() << 1 << QStringList{}
        << u"どのオプションの値でもない「001B-69YQ-ZV86」"_qs;
}

// A teacher reads the codes over ssh, where no display is.
void TestCommandLine::decode() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QStringList, out);
    QFETCH(QString, err);

    const QString folder = fresh_folder(dir_);
    QFile file(QDir(folder).filePath(u"codes.txt"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(input);
    file.close();
    const Run r = run_trainer(args, no_display(), folder, 30000, input);
    QVERIFY2(r.code == code, qPrintable(r.out + r.err));
    QStringList printed;
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts)) printed << line.simplified();
    // The header, which the unit test reads.
    if (args.contains(u"--csv"_qs) && !printed.isEmpty()) printed.removeFirst();
    QCOMPARE(printed, out);
    if (err.isEmpty()) {
        QCOMPARE(message(r), QString());
    } else {
        QVERIFY2(message(r).contains(err), qPrintable(message(r)));
    }
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
