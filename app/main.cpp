#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>

#include "platform/runtime.h"
#include "practice/practice_program.h"
#include "practice/practice_window.h"
#include "quiz/quiz_program.h"
#include "worksheet/command_line.h"
#include "worksheet/worksheet.h"

#ifdef Q_OS_WASM
#include "web/browser.h"
#endif

namespace {

// The instruments the practice plays, for a message: voltmeter または ammeter.
QString practice_instruments() {
    QStringList names = meter::option_names();
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(u"、"_qs) + u" または "_qs + last;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VOLTMETER_TRAINER_VERSION));
    // Fusion draws the layout's colours the same on every desktop.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
    // The program ends only through its own two ways out, never because a window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // Lets the desktop pair the running windows with the installed entry and its icon.
    QGuiApplication::setDesktopFileName(u"org.example.voltmeter_trainer"_qs);
    QApplication::setWindowIcon(
        QIcon::fromTheme(u"voltmeter-trainer"_qs, QIcon(u":/app/voltmeter-trainer.png"_qs)));

#ifdef Q_OS_WASM
    web::prepare();
    const auto runtime = std::make_unique<platform::Runtime>(
        web::pause(), std::make_unique<platform::ClockRandom>());
    runtime->setEndAction([] {
        web::ended();
        QCoreApplication::quit();
    });
#else
    // The whole interface is Japanese, whatever the desktop's language: the text boxes' own
    // menus too.
    QTranslator qt_texts;
    if (qt_texts.load(u"qtbase_ja"_qs, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qt_texts);
    }
    const auto runtime = platform::Runtime::standard();
#endif

    // Options in Qt's own conventions; started plainly, the program is the menu and the quiz.
    QCommandLineParser options;
    options.setApplicationDescription(
        u"電圧計の読み方：直流の電圧計・電流計の目盛りを読む練習ソフト"_qs);
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption practice(
        u"practice"_qs,
        u"練習モードを開きます：－端子を選び、最小目盛りの10分の1まで読む練習。"_qs);
    options.addOption(practice);
    // Shared by the practice and the worksheet, which alone also takes mixed.
    const QCommandLineOption instrument(
        u"instrument"_qs,
        u"練習モードの計器を選びます：voltmeter（電圧計、指定がなければこれ）または "
        "ammeter（電流計）。--practice とともに使います。プリント（--worksheet）では "
        "mixed（両方）も使えます。"_qs,
        u"計器"_qs, u"voltmeter"_qs);
    options.addOption(instrument);
    const QCommandLineOption light(
        u"light"_qs,
        u"練習モードを明るい画面（白地に黒）で開きます。プロジェクターで見せるときに。"
        "--practice とともに使います。"_qs);
    options.addOption(light);
    worksheet::add_options(options);
    options.process(app);
    if (const auto written = worksheet::run(options)) return *written;

    // As Qt refuses an option it does not know: a message, and no window.
    const auto refuse = [](const QString& message) {
        std::fputs(message.toUtf8().append('\n').constData(), stderr);
        return 1;
    };
    if (options.isSet(instrument) && !options.isSet(practice)) {
        return refuse(u"--instrument は --practice か --worksheet といっしょに使います。"_qs);
    }
    if (options.isSet(light) && !options.isSet(practice)) {
        return refuse(u"--light は --practice といっしょに使います。"_qs);
    }
    if (options.isSet(practice)) {
        const meter::Instrument* chosen = meter::instrument_named(options.value(instrument));
        if (!chosen) {
            return refuse(u"練習の計器 %1 はありません。%2 を選んでください。"_qs.arg(
                options.value(instrument), practice_instruments()));
        }
        QGuiApplication::setDesktopFileName(u"org.example.voltmeter_trainer.practice"_qs);
        practice::PracticeProgram program(*runtime, *chosen);
        program.window().setLightView(options.isSet(light));
        program.start();
        return QApplication::exec();
    }
    quiz::QuizProgram program(*runtime);
    program.start();
    return QApplication::exec();
}
