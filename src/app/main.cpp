#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "app/command_line.h"
#include "platform/runtime.h"
#include "practice/practice_program.h"
#include "practice/practice_window.h"
#include "quiz/quiz_program.h"
#include "results/decode_command.h"
#include "wiring/wiring_program.h"
#include "wiring/wiring_result.h"
#include "wiring/wiring_window.h"
#include "worksheet/command_line.h"
#include "worksheet/worksheet.h"

#ifdef Q_OS_WASM
#include "web/browser.h"
#endif
#ifdef VOLTMETER_TRAINER_DESKTOP_VOICE
#include "voice/desktop_voice.h"
#endif

namespace {

// Options in Qt's own conventions; started plainly, the program is the menu and the quiz.
void declare(QCommandLineParser& options) {
    options.setApplicationDescription(
        u"電圧計の読み方：直流の電圧計・電流計の目盛りを読む練習ソフト"_qs);
    options.addHelpOption();
    options.addVersionOption();
    options.addOption(
        {u"practice"_qs,
         u"練習モードを開きます：－端子を選び、最小目盛りの10分の1まで読む練習。"_qs});
    options.addOption(
        {u"connect"_qs,
         u"つなぎ方の練習を開きます：調節ねじで針を0に合わせ、電流計・電圧計を回路につなぎ、"
         "スイッチを入れて読む練習。--instrument で計器を選びます。--worksheet とともに使うと、"
         "つなぎ方の問題のプリントを作ります。"_qs});
    // Shared by the practice, the connection practice and the worksheet, which alone also
    // takes mixed.
    options.addOption(
        {u"instrument"_qs,
         u"練習モードの計器を選びます：voltmeter（電圧計、指定がなければこれ）または "
         "ammeter（電流計）。--practice か --connect とともに使います。プリント（--worksheet）では "
         "mixed（両方）も使えます。"_qs,
         u"計器"_qs, u"voltmeter"_qs});
    options.addOption(
        {u"light"_qs,
         u"練習モードを明るい画面（白地に黒）で開きます。プロジェクターで見せるときに。"
         "--practice か --connect とともに使います。"_qs});
    options.addOption(
        {u"furigana"_qs,
         u"漢字にふりがなをつけて開きます（F2 "
         u"キーや「ふりがな」のボタンでつけたり消したりできます）。"
         "そのままではメニューと問題を、--practice か --connect とともに使うと、その練習を開きます。"_qs});
    worksheet::add_options(options);
    results::add_options(options);
}

// Whether Qt will find a window system to open windows on: one named, or a display of the
// desktop's. Without one it aborts, where a sheet, the help and a refusal need none.
bool has_display(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID) && !defined(Q_OS_WASM)
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        for (const std::string_view names : {"-platform", "--platform", "-display", "--display"}) {
            if (argument == names) return true;
        }
    }
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

// Without a window the program still needs a QGuiApplication, for the sheet's fonts: on the
// offscreen platform, which reads them through fontconfig as the desktop's do, so that the sheet
// is the same to the byte with a display or without.
std::unique_ptr<QGuiApplication> make_application(bool window, int& argc, char* argv[]) {
#ifdef Q_OS_WASM
    Q_UNUSED(window);  // the page is the window, whatever it shows
#else
    if (!window) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    return std::make_unique<QApplication>(argc, argv);
}

// What the pupil does not see in the first window waits until it is on the screen and the program
// has nothing else to do, so that the window does not wait for it.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject* parent, std::function<void()> work)
        : QObject(parent), work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

void after_first_paint(std::function<void()> work) {
    qApp->installEventFilter(new AfterFirstPaint(qApp, std::move(work)));
}

// The icon is the desktop's, not the pupil's: its theme lookup and the decoding of its picture
// wait for the first paint.
void give_icon_after_first_paint() {
    after_first_paint([] {
        QApplication::setWindowIcon(
            QIcon::fromTheme(u"voltmeter-trainer"_qs, QIcon(u":/app/voltmeter-trainer.png"_qs)));
    });
}

// Which window opened, by its title, for a test that starts the program as a teacher does: said
// on stderr after the first paint when QT_LOGGING_RULES asks for "voltmeter.window.info=true".
// Unasked, nothing watches.
Q_LOGGING_CATEGORY(opened_window, "voltmeter.window", QtWarningMsg)

void tell_window_opened_if_asked() {
    if (!opened_window().isInfoEnabled()) return;
    after_first_paint([] {
        for (const QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible()) qCInfo(opened_window, "%s", qPrintable(shown->windowTitle()));
        }
    });
}

// The instruments the practice plays, for a message: voltmeter または ammeter.
QString practice_instruments() {
    QStringList names = meter::option_names();
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(u"、"_qs) + u" または "_qs + last;
}

// Qt's Japanese has none of the lines its help option adds, which it wrote anew after that
// translation was made: the program gives them, as it words its own options, so that --help is
// Japanese from its first line to its last. Consulted before Qt's Japanese; a null text leaves
// every other one to it.
class HelpTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (std::string_view(context) != "QCommandLineParser") return {};
        static const std::pair<std::string_view, std::u16string_view> texts[] = {
            {"Displays help on commandline options.", u"オプションの説明を表示して終わります。"},
            {"Displays help including Qt specific options.",
             u"Qt のオプションの説明もあわせて表示して終わります。"},
            {"Displays version information.", u"バージョンを表示して終わります。"},
        };
        for (const auto& [english, japanese] : texts) {
            if (english == source) return QString::fromUtf16(japanese.data(), japanese.size());
        }
        return {};
    }
};

// A practice names the page it runs in after its window.
void name_page(const QWidget& window) {
#ifdef Q_OS_WASM
    web::practising(window.windowTitle());
#else
    Q_UNUSED(window);
#endif
}

// What the program needs from the application before it reads its options: the style and the
// window's ways for a window, Qt's own texts in Japanese, and the runtime of pauses and chance.
std::unique_ptr<platform::Runtime> prepare(bool window) {
    QCoreApplication::setApplicationVersion(QStringLiteral(VOLTMETER_TRAINER_VERSION));
    if (window) {
        // Fusion draws the layout's colours the same on every desktop.
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
        // The program ends only through its own two ways out, never because a window was
        // hidden.
        QApplication::setQuitOnLastWindowClosed(false);
        // Lets the desktop pair the running windows with the installed entry and its icon.
        QGuiApplication::setDesktopFileName(u"org.example.voltmeter_trainer"_qs);
        give_icon_after_first_paint();
        tell_window_opened_if_asked();
    }
#ifdef Q_OS_WASM
    web::prepare();
    auto runtime = std::make_unique<platform::Runtime>(web::pause(), web::random());
    runtime->setEndAction([] {
        web::ended();
        QCoreApplication::quit();
    });
    return runtime;
#else
    // The whole interface is Japanese, whatever the desktop's language: Qt's help texts and the
    // text boxes' own menus too.
    static QTranslator qt_texts;
    if (qt_texts.load(u"qtbase_ja"_qs, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt_texts);
    }
    static HelpTexts help_texts;
    QCoreApplication::installTranslator(&help_texts);
    return platform::Runtime::standard();
#endif
}

}  // namespace

// The modes' own work, in the app namespace that the browser build's pauses are allowed through.
namespace app {
namespace {

// As Qt refuses an option it does not know: a message, and no window. A page says it in its
// place, and lets Qt finish starting before the program ends: ended before its event loop ever
// ran, the program would leave the page's own callbacks calling into what is gone.
int refuse(const QString& message) {
    std::fputs(message.toUtf8().append('\n').constData(), stderr);
#ifdef Q_OS_WASM
    web::refused(message);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
#endif
    return 1;
}

int play_quiz(const QCommandLineParser& options, platform::Runtime& runtime) {
    quiz::QuizProgram program(runtime);
    program.setFurigana(options.isSet(u"furigana"_qs));
    program.start();
    return QApplication::exec();
}

// The practice, or the connection practice on its own.
int practise(const QCommandLineParser& options, platform::Runtime& runtime, bool connect) {
    const QString name = options.value(u"instrument"_qs);
    const meter::Instrument* chosen = meter::instrument_named(name);
    if (!chosen) {
        return refuse(u"練習の計器 %1 はありません。%2 を選んでください。"_qs.arg(
            name, practice_instruments()));
    }
#ifdef VOLTMETER_TRAINER_DESKTOP_VOICE
    // Listing the engines and starting their thread wait for the first paint: the windows
    // offer 読み上げ once the voice tells them it is ready, which takes its engines far
    // longer anyway. Declared before the windows, it outlives them.
    std::unique_ptr<voice::DesktopVoice> desktop_voice;
    after_first_paint([&desktop_voice] {
        desktop_voice = std::make_unique<voice::DesktopVoice>();
        lesson::Voice::install(desktop_voice.get());
    });
#endif
    if (connect) {
        wiring::WiringProgram program(runtime, *chosen,
                                      wiring::WiringProgram::Leaving::EndsProgram);
        program.window().setLightView(options.isSet(u"light"_qs));
        program.window().setFurigana(options.isSet(u"furigana"_qs));
        name_page(program.window());
        program.start();
        return QApplication::exec();
    }
    QGuiApplication::setDesktopFileName(u"org.example.voltmeter_trainer.practice"_qs);
    practice::PracticeProgram program(runtime, *chosen);
    program.window().setLightView(options.isSet(u"light"_qs));
    program.window().setFurigana(options.isSet(u"furigana"_qs));
    name_page(program.window());
    // The connection practice opens beside the practice, made the first time it is asked
    // for, and only closes when the pupil leaves it.
    std::unique_ptr<wiring::WiringProgram> wiring;
    QObject::connect(&program.window(), &practice::PracticeWindow::wiringAsked,
                     [&](const meter::Instrument& on) {
                         if (!wiring) {
                             wiring = std::make_unique<wiring::WiringProgram>(
                                 runtime, on, wiring::WiringProgram::Leaving::ClosesWindow);
                         }
                         // The pupil who reads with ふりがな reads with it there too.
                         wiring->window().setFurigana(program.window().furigana());
                         wiring->start();
                     });
    program.start();
    return QApplication::exec();
}

int run_practice(const QCommandLineParser& options, platform::Runtime& runtime) {
    return practise(options, runtime, false);
}

int run_connect(const QCommandLineParser& options, platform::Runtime& runtime) {
    return practise(options, runtime, true);
}

int write_sheet(const QCommandLineParser& options, platform::Runtime&) {
    return worksheet::run(options).value_or(0);
}

int decode_codes(const QCommandLineParser& options, platform::Runtime&) {
    return results::run(options, wiring::kind_names()).value_or(0);
}

// The ways to start the program, one row each: the option that chooses it, whether it opens a
// window, the options that go with it, and what it does; the first, with no option, is the plain
// start, the menu and the quiz. Made at its first use, after the worksheet's names.
std::span<const Mode> modes() {
    static const Mode table[] = {
        {QString(), true, {u"furigana"_qs}, false, play_quiz},
        {u"practice"_qs,
         true,
         {u"instrument"_qs, u"light"_qs, u"furigana"_qs},
         false,
         run_practice},
        {u"connect"_qs, true, {u"instrument"_qs, u"light"_qs, u"furigana"_qs}, false, run_connect},
        {u"worksheet"_qs, false, worksheet::sheet_options(), false, write_sheet},
        {u"decode"_qs, false, results::decode_options(), true, decode_codes},
    };
    return table;
}

}  // namespace
}  // namespace app

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser before;
    declare(before);
    const bool window =
        app::opens_window(before, arguments, app::modes()) && has_display(argc, argv);
#ifdef Q_OS_WASM
    // A page's options come from its address, which anyone may write into a link: they are the
    // program's alone, and Qt is started without them, so that none of its own (-platform,
    // -plugin) reaches into how it starts. The program refuses what it does not know.
    int qt_argc = 1;
#else
    int& qt_argc = argc;
#endif
    const auto application = make_application(window, qt_argc, argv);
    const auto runtime = prepare(window);

    QCommandLineParser options;
    declare(options);
#ifdef Q_OS_WASM
    // Qt would end the program at an option it does not know before the page heard why.
    if (!options.parse(arguments)) return app::refuse(options.errorText());
    options.process(arguments);
#else
    options.process(*application);
#endif
    if (const QString why = app::refusal(options, app::modes()); !why.isEmpty())
        return app::refuse(why);
    const app::Mode& mode = *app::chosen_mode(options, app::modes());
#ifdef Q_OS_WASM
    // A page has no files to write a sheet into and no codes to read.
    if (!mode.window) {
        QStringList windowless;
        for (const app::Mode& other : app::modes()) {
            if (!other.window) windowless << u"--"_qs + other.option;
        }
        return app::refuse(u"ページでは %1 は使えません。デスクトップで使ってください。"_qs.arg(
            windowless.join(u" や "_qs)));
    }
#endif
    if (mode.window && !window) {
        return app::refuse(
            u"画面（ディスプレイ）が見つからないので、ウィンドウを開けません（DISPLAY も "
            u"WAYLAND_DISPLAY もありません）。デスクトップで起動してください。"
            u"練習プリントは --worksheet で、画面がなくても作れます。"_qs);
    }
    return mode.run(options, *runtime);
}
