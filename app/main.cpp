#include <QApplication>
#include <QStyleFactory>

#include "platform/runtime.h"
#include "quiz/program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Fusion draws the layout's colours the same on every desktop.
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
    // The program ends only through its own two ways out, never because a window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto runtime = platform::Runtime::standard();
    quiz::Program program(*runtime);
    program.start();
    return QApplication::exec();
}
