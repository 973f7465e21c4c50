#include "web/browser.h"

#include <emscripten/val.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include "platform/form.h"

namespace web {
namespace {

// Calls a function the page defines, if it does: the program must also run on a bare page.
void tell_page(const char* function) {
    const emscripten::val page = emscripten::val::global("voltmeterPage");
    if (page.isUndefined() || page[function].isUndefined()) return;
    page.call<void>(function);
}

bool test_asked() {
    const emscripten::val query = emscripten::val::global("URLSearchParams")
                                      .new_(emscripten::val::global("location")["search"]);
    return query.call<bool>("has", std::string("test"));
}

// Where a window (by its title) or a control (by its name) stands, in the page's pixels, and what
// it is: a window's scale, whether a control is a button.
void report(const char* what, const QWidget& widget) {
    const QRect at(widget.mapTo(widget.window(), QPoint()), widget.size());
    // The browser's window, not the widget's idea of it: that is where it is drawn and clicked.
    const QPoint origin = widget.window()->windowHandle()->geometry().topLeft();
    const QString name = widget.isWindow() ? widget.windowTitle() : widget.objectName();
    QString kind = u"-"_qs;
    if (const auto* form = qobject_cast<const platform::Form*>(&widget)) {
        kind = QString::number(form->scale(), 'f', 4);
    } else if (widget.inherits("QAbstractButton")) {
        kind = u"button"_qs;
    }
    qInfo("%s %s %d %d %d %d %s", what, qPrintable(name), at.x() + origin.x(), at.y() + origin.y(),
          at.width(), at.height(), qPrintable(kind));
}

// Tells the page when the first window has been painted, so that it can take its progress
// indicator away; in the test mode it also says where each window and its controls are.
class Watch : public QObject {
public:
    Watch(QObject* parent, bool test) : QObject(parent), test_(test) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        if (!static_cast<QWidget*>(watched)->isWindow()) {
            if (test_) watchControl(static_cast<QWidget*>(watched), event);
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint) {
            if (!painted_) {
                painted_ = true;
                tell_page("shown");
            }
            // Said at the first painting after each showing or fitting, when the window is where
            // it stays.
            if (unreported_.removeAll(window) > 0) {
                report("window", *window);
                for (const QWidget* control : window->findChildren<QWidget*>()) {
                    if (!control->objectName().isEmpty() && control->isVisibleTo(window)) {
                        report("control", *control);
                    }
                }
            }
            if (!test_) {
                qApp->removeEventFilter(this);
                deleteLater();
            }
        } else if (test_ && (event->type() == QEvent::Show ||
                             ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
                              window->isVisible()))) {
            if (!unreported_.contains(window)) unreported_.append(window);
        } else if (test_ && event->type() == QEvent::Hide) {
            report("hidden", *window);
        }
        return false;
    }

private:
    // A control shown after its window is said when it shows; a label's text whenever it
    // paints a text other than the one last said, so that a test can read what the pupil reads.
    void watchControl(QWidget* control, QEvent* event) {
        if (control->objectName().isEmpty()) return;
        if (event->type() == QEvent::Show && control->window()->isVisible() &&
            !unreported_.contains(control->window())) {
            report("control", *control);
        } else if (event->type() == QEvent::Paint) {
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                QString& said = texts_[label];
                if (said != label->text()) {
                    said = label->text();
                    qInfo("text %s %s", qPrintable(label->objectName()),
                          qPrintable(QString(said).replace(u'\n', u' ')));
                }
            }
        }
    }

    bool test_;
    bool painted_ = false;
    QHash<const QLabel*, QString> texts_;
    QList<QWidget*> unreported_;
};

class TimedPause : public platform::Pause {
public:
    void wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) override {
        QElapsedTimer clock;  // monotonic, as the pause's own
        clock.start();
        steady_.wait(at_least, stop);
        qInfo("pause %lld %.2f", static_cast<long long>(at_least.count()),
              static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    void interrupt() override { steady_.interrupt(); }

private:
    platform::SteadyPause steady_;
};

}  // namespace

void prepare() {
    // The layout asks for the face by its installed name; the cut face carries another name, as
    // its licence requires, and stands in for it.
    const int face = QFontDatabase::addApplicationFont(u":/web/face.ttf"_qs);
    const QStringList families = QFontDatabase::applicationFontFamilies(face);
    if (!families.isEmpty()) {
        QFont::insertSubstitution(u"IPAPGothic"_qs, families.first());
        QApplication::setFont(QFont(families.first()));
    }

    static QTranslator qt_texts;
    if (qt_texts.load(u":/web/qtbase_ja.qm"_qs)) QApplication::installTranslator(&qt_texts);

    qApp->installEventFilter(new Watch(qApp, test_asked()));
}

std::unique_ptr<platform::Pause> pause() {
    if (test_asked()) return std::make_unique<TimedPause>();
    return std::make_unique<platform::SteadyPause>();
}

void ended() { tell_page("ended"); }

}  // namespace web
