// The least a Qt Widgets program of the menu's size costs on this machine: the yardstick for the
// trainer's own start-up.
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#include "bench/startup_probe.h"
#include "quiz/menu_layout.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));

    QWidget window;
    window.setFixedSize(quiz::MenuLayout::kClientSize);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
    bench::report_first_paint(window);
    window.show();
    return QApplication::exec();
}
