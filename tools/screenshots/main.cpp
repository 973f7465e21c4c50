// Takes the pictures of the two windows shown in the README and in the software-centre metadata:
//   voltmeter-screenshots <folder>   writes <folder>/menu.png and <folder>/quiz.png
// Run it in the offscreen platform; the quiz is played with scripted needle positions and
// pauses of no length, so each picture is the same on every run.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QString>
#include <QStyleFactory>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

#include "meter/reading_table.h"
#include "meter/target.h"
#include "platform/pause.h"
#include "platform/random_source.h"
#include "platform/runtime.h"
#include "quiz/form2.h"
#include "quiz/menu.h"
#include "quiz/program.h"

namespace {

constexpr int kRange15V = 2;  // range numbers count from 1: 300 V, 15 V, 3 V

// The questions of the pictured quiz: the first answered right, the second one small division
// off, as pupils often are; the third waits for its entry when the picture is taken.
constexpr int kFirst = 2;
constexpr int kSecond = 20;
constexpr int kThird = 11;

void fail(const QString& why) {
    std::fprintf(stderr, "voltmeter-screenshots: %s\n", qPrintable(why));
}

// Clicks like a pupil and lets the event loop run what the click started. A missing or dead
// button means the windows changed under this tool, and the pictures would show the wrong moment.
bool click(QWidget& window, const QString& name) {
    auto* button = window.findChild<QPushButton*>(name);
    if (!button) {
        fail(u"no button "_qs + name + u" on "_qs + window.windowTitle());
        return false;
    }
    if (!button->isEnabled()) {
        fail(u"button "_qs + name + u" is not live on "_qs + window.windowTitle());
        return false;
    }
    button->click();
    QCoreApplication::processEvents();
    return true;
}

// Keys `reading` on the keypad, digit by digit, and enters it.
bool enter(QWidget& quiz, double reading) {
    for (const QChar c : QString::number(reading)) {
        const QString key = c == u'.' ? u"Command2_11"_qs : u"Command2_"_qs + c;
        if (!click(quiz, key)) return false;
    }
    return click(quiz, u"Command4"_qs);
}

bool save(QWidget& window, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!window.grab().save(path)) {
        fail(u"cannot write "_qs + path);
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // As in the program itself, so that the pictures show what the pupils see.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: voltmeter-screenshots <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        fail(u"cannot create "_qs + folder.path());
        return 1;
    }

    meter::ReadingTable readings;
    readings.build();
    platform::Runtime runtime(
        std::make_unique<platform::ImmediatePause>(),
        std::make_unique<platform::ScriptedRandom>(std::vector<float>{
            meter::value_for_position(kFirst), meter::value_for_position(kSecond),
            meter::value_for_position(kThird)}));
    runtime.setEndAction([] {});
    quiz::Program program(runtime);
    program.start();
    QCoreApplication::processEvents();
    if (!save(program.menu(), folder, u"menu.png"_qs)) return 1;

    if (!click(program.menu(), u"Command1_"_qs + QString::number(kRange15V - 1))) return 1;
    QWidget& quiz = program.form2();
    const bool played =
        enter(quiz, readings.reading(kRange15V, kFirst)) && click(quiz, u"Command3"_qs) &&
        enter(quiz, readings.reading(kRange15V, kSecond + 1)) && click(quiz, u"Command3"_qs);
    if (!played || !save(quiz, folder, u"quiz.png"_qs)) return 1;
    return 0;
}
