// The least a Qt Widgets program that shows Japanese costs on this machine: a window of the
// trainer's size with one caption in the trainer's face and size, the yardstick for the trainer's
// own start-up. A window without text would start no font machinery at all, which any window with
// a Japanese caption pays for. `--practice` takes the practice window's size and title.
#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>
#include <string_view>

#include "practice/practice_layout.h"
#include "quiz/menu_layout.h"

namespace {

struct Yardstick {
    QSize client;
    const char* caption;
    int pixel_size;  // of the window's title, bold, as the trainer's layout gives it
};

constexpr Yardstick kMenu{quiz::MenuLayout::kClientSize, "電圧計の読み方", 48};
constexpr Yardstick kPractice{practice::PracticeLayout::kClientSize, "電圧計の読み方　練習", 27};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs));
    const Yardstick& shown =
        argc > 1 && std::string_view(argv[1]) == "--practice" ? kPractice : kMenu;

    QWidget window;
    window.setFixedSize(shown.client);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::yellow);
    window.setPalette(black);
    window.setAutoFillBackground(true);

    QLabel caption(QString::fromUtf8(shown.caption), &window);
    QFont face(u"IPAPGothic"_qs);
    face.setPixelSize(shown.pixel_size);
    face.setBold(true);
    caption.setFont(face);
    caption.setGeometry(0, 0, shown.client.width(), shown.pixel_size * 2);
    caption.setAlignment(Qt::AlignCenter);

    window.show();
    return QApplication::exec();
}
