#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "platform/runtime.h"
#include "practice/practice_program.h"
#include "quiz/program.h"
#include "worksheet/command_line.h"

#ifdef Q_OS_WASM
#include "web/browser.h"
#endif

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
    options.setApplicationDescription(u"電圧計の読み方：直流電圧計の目盛りを読む練習ソフト"_qs);
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption practice(
        u"practice"_qs, u"練習モードを開きます：端子を選び、1目盛りの10分の1まで読む練習。"_qs);
    options.addOption(practice);
    worksheet::add_options(options);
    options.process(app);
    if (const auto written = worksheet::run(options)) return *written;

    if (options.isSet(practice)) {
        QGuiApplication::setDesktopFileName(u"org.example.voltmeter_trainer.practice"_qs);
        practice::PracticeProgram program(*runtime, meter::kVoltmeter);
        program.start();
        return QApplication::exec();
    }
    quiz::Program program(*runtime);
    program.start();
    return QApplication::exec();
}
