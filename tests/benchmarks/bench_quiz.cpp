#include "benchmarks/bench_quiz.h"

#include <QCoreApplication>
#include <QPushButton>

#include "meter/geometry.h"
#include "quiz/menu.h"

namespace bench {
namespace {

std::unique_ptr<platform::Runtime> scripted_runtime(std::unique_ptr<platform::Pause> pause,
                                                    int position) {
    auto runtime = std::make_unique<platform::Runtime>(
        std::move(pause),
        std::make_unique<platform::ScriptedRandom>(std::vector{value_for_position(position)}));
    runtime->setEndAction([] {});
    return runtime;
}

QPushButton& button(const QWidget& window, const char* name) {
    auto* found = window.findChild<QPushButton*>(QString::fromLatin1(name));
    if (!found) qFatal("no button %s", name);
    return *found;
}

}  // namespace

BenchQuiz::BenchQuiz(std::unique_ptr<platform::Pause> pause, int position)
    : runtime_(scripted_runtime(std::move(pause), position)), program_(*runtime_) {
    program_.start();
    settle();
}

void BenchQuiz::startQuiz() {
    button(program_.menu(), "Command1_0").click();
    // The quiz start runs queued after the click; its sweep pauses nest inside this call.
    settle();
}

void BenchQuiz::backToMenu() {
    button(form(), "Command1").click();
    settle();
}

void settle() {
    // Events posted while the first call handles others wait for the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace bench
