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
#include "wiring/wiring_program.h"
#include "wiring/wiring_window.h"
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
    const QCommandLineOption wiring_practice(
        u"connect"_qs,
        u"つなぎ方の練習を開きます：調節ねじで針を0に合わせ、電流計・電圧計を回路につなぎ、"
        "スイッチを入れて読む練習。--instrument で計器を選びます。"_qs);
    options.addOption(wiring_practice);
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
    if (options.isSet(practice) && options.isSet(wiring_practice)) {
        return refuse(u"--practice と --connect は、どちらか一つを選びます。"_qs);
    }
    if (options.isSet(instrument) && !options.isSet(practice) && !options.isSet(wiring_practice)) {
        return refuse(
            u"--instrument は --practice か --connect か --worksheet といっしょに使います。"_qs);
    }
    if (options.isSet(light) && !options.isSet(practice)) {
        return refuse(u"--light は --practice といっしょに使います。"_qs);
    }
    const meter::Instrument* chosen = meter::instrument_named(options.value(instrument));
    if ((options.isSet(practice) || options.isSet(wiring_practice)) && !chosen) {
        return refuse(u"練習の計器 %1 はありません。%2 を選んでください。"_qs.arg(
            options.value(instrument), practice_instruments()));
    }
    if (options.isSet(wiring_practice)) {
        wiring::WiringProgram program(*runtime, *chosen,
                                      wiring::WiringProgram::Leaving::EndsProgram);
        program.start();
        return QApplication::exec();
    }
    if (options.isSet(practice)) {
        QGuiApplication::setDesktopFileName(u"org.example.voltmeter_trainer.practice"_qs);
        practice::PracticeProgram program(*runtime, *chosen);
        program.window().setLightView(options.isSet(light));
        // The connection practice opens beside the practice, made the first time it is asked
        // for, and only closes when the pupil leaves it.
        std::unique_ptr<wiring::WiringProgram> wiring;
        QObject::connect(&program.window(), &practice::PracticeWindow::wiringAsked,
                         [&](const meter::Instrument& on) {
                             if (!wiring) {
                                 wiring = std::make_unique<wiring::WiringProgram>(
                                     *runtime, on, wiring::WiringProgram::Leaving::ClosesWindow);
                             }
                             wiring->start();
                         });
        program.start();
        return QApplication::exec();
    }
    quiz::QuizProgram program(*runtime);
    program.start();
    return QApplication::exec();
}
