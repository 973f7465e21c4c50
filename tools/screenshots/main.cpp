// Takes the pictures of the windows shown in the README and in the software-centre metadata:
//   voltmeter-screenshots <folder>   writes <folder>/menu.png, quiz.png, practice.png,
//                                    practice-ammeter.png, practice-light.png (the light view),
//                                    quiz-furigana.png (the quiz with ふりがな),
//                                    practice-furigana.png, wiring.png (the connection practice)
//                                    and wiring-furigana.png
// Run it in the offscreen platform; the quiz is played with scripted needle positions and
// pauses of no length, so each picture is the same on every run.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QString>
#include <QStyleFactory>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "marking/marking.h"
#include "meter/reading_table.h"
#include "meter/target.h"
#include "platform/pause.h"
#include "platform/random_source.h"
#include "platform/runtime.h"
#include "practice/practice_program.h"
#include "practice/practice_window.h"
#include "quiz/menu.h"
#include "quiz/quiz_program.h"
#include "quiz/quiz_window.h"
#include "wiring/wiring_program.h"
#include "wiring/wiring_window.h"

namespace {

// The questions of the pictured quiz: the first answered right, the second one small division
// off, as pupils often are; the third waits for its entry when the picture is taken.
constexpr int kFirst = 2;
constexpr int kSecond = 20;
constexpr int kThird = 11;

// The questions of the pictured practice: read right on the best terminal, read right on one too
// large, and then, the needle first driven off the scale on 3V, read one division off on 15V.
struct PracticeQuestion {
    reading::Quanta quantity;
    int range_no;
    const char* entry;
};
constexpr PracticeQuestion kPractice[] = {
    {1700, meter::k3V, "1.70"}, {2600, meter::k15V, "2.60"}, {8350, meter::k15V, "8.85"}};
// On the ammeter alike, the last question driven off the scale on 50mA first and then read in
// amperes on 500mA, the slip between mA and A that pupils make there.
constexpr PracticeQuestion kAmmeterPractice[] = {
    {1670, meter::k50mA, "16.7"}, {2600, meter::k500mA, "26"}, {16700, meter::k500mA, "0.167"}};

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

bool save(QWidget& window, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!window.grab().save(path)) {
        fail(u"cannot write "_qs + path);
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Keys `reading` on the keypad, digit by digit, and enters it.
bool enter(QWidget& window, const QString& reading) {
    for (const QChar c : reading) {
        const QString key = c == u'.' ? u"Command2_11"_qs : u"Command2_"_qs + c;
        if (!click(window, key)) return false;
    }
    return click(window, u"Command4"_qs);
}
bool enter(QWidget& quiz, double reading) { return enter(quiz, QString::number(reading)); }

bool connect(QWidget& practice, const meter::Instrument& instrument, int range_no) {
    const QString name = u"Terminal_"_qs + QString::number(instrument.range(range_no).slot);
    auto* terminal = practice.findChild<QAbstractButton*>(name);
    if (!terminal || !terminal->isEnabled()) {
        fail(u"terminal "_qs + name + u" is missing or not live"_qs);
        return false;
    }
    terminal->click();
    QCoreApplication::processEvents();
    return true;
}

// Three questions on `instrument`, the last of them driven off the scale on `smallest` first.
bool play_practice(const QDir& folder, const meter::Instrument& instrument,
                   std::span<const PracticeQuestion> questions, int smallest,
                   const QString& picture, bool light = false, bool furigana = false) {
    std::vector<float> values;
    for (const PracticeQuestion& q : questions) {
        const std::array<float, 2> pair = reading::values_drawing(instrument, q.quantity);
        values.insert(values.end(), pair.begin(), pair.end());
    }
    platform::Runtime runtime(std::make_unique<platform::ImmediatePause>(),
                              std::make_unique<platform::ScriptedRandom>(values));
    runtime.setEndAction([] {});
    practice::PracticeProgram program(runtime, instrument);
    program.window().setLightView(light);
    program.start();
    QCoreApplication::processEvents();
    program.window().setFurigana(furigana);
    QWidget& window = program.window();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const PracticeQuestion& q = questions[i];
        if (i + 1 == questions.size() && !connect(window, instrument, smallest)) return false;
        if (!connect(window, instrument, q.range_no) ||
            !enter(window, QString::fromUtf8(q.entry))) {
            return false;
        }
        if (i + 1 < questions.size() && !click(window, u"Command3"_qs)) return false;
    }
    return save(window, folder, picture);
}

// The connection practice with an ammeter cut in between a bulb and a resistor in series, its
// + end toward the cell's − side: closed, the needle swings backwards and the window says why.
bool play_wiring(const QDir& folder, const QString& picture, bool furigana = false) {
    platform::Runtime runtime(std::make_unique<platform::ImmediatePause>(),
                              std::make_unique<platform::ScriptedRandom>(std::vector<float>{0.5f}));
    runtime.setEndAction([] {});
    wiring::Task task;
    task.circuit = circuit::make_circuit(circuit::Shape::Series, {},
                                         {{circuit::PartKind::Bulb, u"豆電球A"_qs, 5},
                                          {circuit::PartKind::Resistor, u"抵抗器B"_qs, 10}});
    constexpr int kBulb = 4, kBetween = 5;
    task.question = {circuit::Quantity::Current, kBulb};
    wiring::WiringProgram program(
        runtime, meter::kAmmeter, wiring::WiringProgram::Leaving::EndsProgram,
        [&task](const meter::Instrument&, platform::RandomSource&) { return task; });
    program.start();
    QCoreApplication::processEvents();
    wiring::WiringWindow& window = program.window();
    window.setFurigana(furigana);
    const auto path = circuit::wire_path(task.circuit, kBetween);
    window.circuitClicked((path.front() + path.back()) / 2);
    if (!program.model().pending()) {
        fail(u"the ammeter was not placed"_qs);
        return false;
    }
    window.circuitClicked(
        circuit::meter_ends(task.circuit, program.model().pending()->placement)[1]);
    window.terminalClicked(meter::kAmmeter.range(meter::k5A).slot);
    window.switchClicked();
    QCoreApplication::processEvents();
    if (program.model().result().outcome != circuit::Outcome::Reversed) {
        fail(u"the reversed ammeter did not swing backwards"_qs);
        return false;
    }
    return save(window, folder, picture);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // As in the program itself, so that the pictures show what the pupils see.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
    // The entry box's caret shows in every picture, however long the machine takes to reach it.
    QApplication::setCursorFlashTime(0);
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
    readings.build(meter::kVoltmeter);
    platform::Runtime runtime(
        std::make_unique<platform::ImmediatePause>(),
        std::make_unique<platform::ScriptedRandom>(std::vector<float>{
            meter::value_for_position(kFirst), meter::value_for_position(kSecond),
            meter::value_for_position(kThird)}));
    runtime.setEndAction([] {});
    quiz::QuizProgram program(runtime);
    program.start();
    QCoreApplication::processEvents();
    if (!save(program.menu(), folder, u"menu.png"_qs)) return 1;

    if (!click(program.menu(), u"Command1_"_qs + QString::number(meter::k15V - 1))) return 1;
    QWidget& quiz = program.quizWindow();
    const bool played =
        enter(quiz, readings.reading(meter::k15V, kFirst)) && click(quiz, u"Command3"_qs) &&
        enter(quiz, readings.reading(meter::k15V, kSecond + 1)) && click(quiz, u"Command3"_qs);
    if (!played || !save(quiz, folder, u"quiz.png"_qs)) return 1;
    // The same moment with ふりがな, as F2 shows it.
    program.setFurigana(true);
    QCoreApplication::processEvents();
    if (!save(quiz, folder, u"quiz-furigana.png"_qs)) return 1;
    program.setFurigana(false);
    const bool practised =
        play_practice(folder, meter::kVoltmeter, kPractice, meter::k3V, u"practice.png"_qs) &&
        play_practice(folder, meter::kAmmeter, kAmmeterPractice, meter::k50mA,
                      u"practice-ammeter.png"_qs) &&
        play_practice(folder, meter::kVoltmeter, kPractice, meter::k3V, u"practice-light.png"_qs,
                      true) &&
        play_practice(folder, meter::kVoltmeter, kPractice, meter::k3V, u"practice-furigana.png"_qs,
                      false, true) &&
        play_wiring(folder, u"wiring.png"_qs) &&
        play_wiring(folder, u"wiring-furigana.png"_qs, true);
    return practised ? 0 : 1;
}
