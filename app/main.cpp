#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "platform/runtime.h"
#include "quiz/program.h"

#ifdef Q_OS_WASM
#include "web/browser.h"
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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

    quiz::Program program(*runtime);
    program.start();
    return QApplication::exec();
}
