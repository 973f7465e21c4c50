// The trainer as it starts for a pupil, up to the first paint of its menu.
#include <QApplication>
#include <QStyleFactory>

#include "bench/startup_probe.h"
#include "platform/runtime.h"
#include "quiz/menu.h"
#include "quiz/quiz_program.h"

int main(int argc, char* argv[]) {
    bench::quiet_raise_warning();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
    QApplication::setQuitOnLastWindowClosed(false);

    const auto runtime = platform::Runtime::standard();
    quiz::QuizProgram program(*runtime);
    bench::report_first_paint(program.menu());
    program.start();
    return QApplication::exec();
}
