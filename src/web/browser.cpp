#include "web/browser.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QSet>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include "lesson/speech.h"
#include "platform/download.h"
#include "platform/form.h"
#include "platform/half_width_input.h"

namespace web {
namespace {

// Calls a function the page defines, if it does: the program must also run on a bare page.
template <typename... Texts>
void tell_page(const char* function, const Texts&... texts) {
    const emscripten::val page = emscripten::val::global("voltmeterPage");
    if (page.isUndefined() || page[function].isUndefined()) return;
    page.call<void>(function, texts.toStdString()...);
}

bool ended_ = false;

emscripten::val query() {
    return emscripten::val::global("URLSearchParams")
        .new_(emscripten::val::global("location")["search"]);
}

bool test_asked() { return query().call<bool>("has", std::string("test")); }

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

// How much of a window Qt paints afresh, in the page's pixels: the bounds of what it paints, and
// its area, so that a test sees what an idle window costs.
void report_painting(const QWidget& window, const QRegion& region) {
    const QPoint origin = window.windowHandle()->geometry().topLeft();
    const QRect bounds = region.boundingRect().translated(origin);
    long area = 0;
    for (const QRect& rect : region) area += static_cast<long>(rect.width()) * rect.height();
    qInfo("painted %s %d %d %d %d %ld", qPrintable(window.windowTitle()), bounds.x(), bounds.y(),
          bounds.width(), bounds.height(), area);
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
            if (test_) report_painting(*window, static_cast<QPaintEvent*>(event)->region());
            // Said at the first painting after each showing or fitting, when the window is where
            // it stays.
            if (unreported_.removeAll(window) > 0) {
                report("window", *window);
                for (QWidget* control : window->findChildren<QWidget*>()) {
                    if (!control->objectName().isEmpty() && control->isVisibleTo(window)) {
                        report("control", *control);
                        if (auto* box = qobject_cast<QLineEdit*>(control)) tell_text(box);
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

    // What a text box holds, each time it changes, so that the test sees where typing went.
    void tell_text(QLineEdit* box) {
        if (told_.contains(box)) return;
        told_.insert(box);
        connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            qInfo("text %s %s", qPrintable(box->objectName()), qPrintable(text));
        });
        connect(box, &QObject::destroyed, this, [this, box] { told_.remove(box); });
    }

    bool test_;
    bool painted_ = false;
    QHash<const QLabel*, QString> texts_;
    QSet<QLineEdit*> told_;
    QList<QWidget*> unreported_;
};

// Typing on the page. Qt takes the keys from the canvas, and on a touch screen of some systems
// also from a hidden text field of its own that brings up the screen's keyboard. The entry box
// needs three things more of the page:
// - A Japanese input method composes only in a text field, and a canvas is none: while the entry
//   box has the focus, a field has the page's focus too (Qt's, or one of ours in the canvas, whose
//   keys reach Qt through it), and what it composes is committed to the entry box as an input
//   method commits it; the entry box makes the digits half-width.
// - A tap on 入　　力 or 次 must not leave the keys to the page, where they are lost: whatever
//   loses the focus to nothing, or to the bare canvas while the entry box has it, hands it back.
// - A tablet shows a number pad only when the field asks for one.
namespace typing {

emscripten::val document() { return emscripten::val::global("document"); }
emscripten::val canvas() {
    return document().call<emscripten::val>("getElementById", std::string("screen"));
}
bool is(const emscripten::val& element, const char* tag) {
    return !element.isNull() && !element.isUndefined() && element["tagName"].isString() &&
           element["tagName"].as<std::string>() == tag;
}

// Qt's hidden field, once the page has seen it take the focus; it is not in the page before.
emscripten::val& qt_field() {
    static emscripten::val input = emscripten::val::undefined();
    return input;
}

// A field outside the canvas is one that the browser lays out, and so one an input method writes
// in; its keys are the canvas's, where Qt hears them, all but those that compose.
void forward_keys(const emscripten::val& field, const emscripten::val& to) {
    static const char* const kForward =
        "const forward = (event) => {"
        "  if (event.isComposing || event.keyCode === 229) return;"
        "  const copy = new KeyboardEvent(event.type, event);"
        "  canvas.dispatchEvent(copy);"
        "  if (copy.defaultPrevented) event.preventDefault();"
        "};"
        "field.addEventListener('keydown', forward);"
        "field.addEventListener('keyup', forward);";
    emscripten::val::global("Function")
        .new_(std::string("field"), std::string("canvas"), std::string(kForward))(field, to);
}

// Ours, unseen and out of the way of every click.
emscripten::val own_field() {
    static const emscripten::val input = [] {
        emscripten::val field =
            document().call<emscripten::val>("createElement", std::string("input"));
        field.set("type", std::string("text"));
        field.call<void>("setAttribute", std::string("autocomplete"), std::string("off"));
        field.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        field["style"].set(
            "cssText",
            std::string("position:absolute; left:0; top:0; width:1px; "
                        "height:1px; opacity:0; border:0; padding:0; pointer-events:none"));
        document()["body"].call<void>("appendChild", field);
        forward_keys(field, canvas());
        return field;
    }();
    return input;
}

bool takes_a_number(const QWidget* widget) {
    const auto* box = qobject_cast<const QLineEdit*>(widget);
    return box && qobject_cast<const platform::HalfWidthInput*>(box->validator());
}

void ask_for_number_pad() {
    const bool number = takes_a_number(QApplication::focusWidget());
    for (emscripten::val field : {qt_field(), own_field()}) {
        if (field.isUndefined()) continue;
        if (number) {
            field.call<void>("setAttribute", std::string("inputmode"), std::string("decimal"));
        } else {
            field.call<void>("removeAttribute", std::string("inputmode"));
        }
    }
}

// Qt's own handling of the hidden field on Android reads what is typed there itself.
bool qt_reads(const emscripten::val& target) { return !target["data-context"].isUndefined(); }

void commit(const emscripten::val& data, emscripten::val target) {
    if (is(target, "INPUT")) target.set("value", std::string());
    if (!data.isString()) return;
    const QString text = QString::fromStdString(data.as<std::string>());
    QWidget* widget = QApplication::focusWidget();
    if (text.isEmpty() || !widget || !widget->testAttribute(Qt::WA_InputMethodEnabled)) return;
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

void compositionEnded(emscripten::val event) {
    const emscripten::val target = event["target"];
    if (!qt_reads(target)) commit(event["data"], target);
}

// Text put in without a composition, as a handwriting pad or a word picked from a list puts it.
// While composing, the composition's end brings the text.
void inputArrived(emscripten::val event) {
    const emscripten::val target = event["target"];
    if (qt_reads(target) || event["isComposing"].as<bool>()) return;
    const emscripten::val type = event["inputType"];
    if (type.isString() && type.as<std::string>() == "insertText") commit(event["data"], target);
}

void giveFocusBack() {
    if (ended_) return;
    const emscripten::val active = document()["activeElement"];
    emscripten::val options = emscripten::val::object();
    options.set("preventScroll", true);
    if (takes_a_number(QApplication::focusWidget())) {
        if (is(active, "INPUT")) return;
        const emscripten::val qt = qt_field();
        const bool qt_shown = !qt.isUndefined() && qt["isConnected"].as<bool>();
        (qt_shown ? qt : own_field()).call<void>("focus", options);
    } else if (active.isNull() || active.strictlyEquals(document()["body"]) ||
               active.strictlyEquals(own_field())) {
        canvas().call<void>("focus", options);
    }
}

void later() {
    emscripten::val::global("setTimeout")(emscripten::val::module_property("voltmeterFocusBack"),
                                          0);
}

void focusArrived(emscripten::val event) {
    const emscripten::val target = event["target"];
    if (is(target, "INPUT") && !target.strictlyEquals(own_field())) {
        qt_field() = target;
        ask_for_number_pad();
    }
    if (is(target, "CANVAS")) later();
}

void focusLeft(emscripten::val event) {
    if (ended_ || !event["relatedTarget"].isNull()) return;
    const emscripten::val screen = canvas();
    if (!screen.isNull() && screen.call<bool>("contains", event["target"])) later();
}

void listen() {
    const emscripten::val page = document();
    const auto on = [&page](const char* type, const char* function) {
        page.call<void>("addEventListener", std::string(type),
                        emscripten::val::module_property(function), true);
    };
    on("compositionend", "voltmeterCompositionEnded");
    on("input", "voltmeterInputArrived");
    on("focusin", "voltmeterFocusArrived");
    on("focusout", "voltmeterFocusLeft");
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [] {
        ask_for_number_pad();
        giveFocusBack();
    });
}

}  // namespace typing

// The page's speechSynthesis with a Japanese voice, once the browser has one: many load their
// voices after the page, and say so by voiceschanged. A page without speechSynthesis has none.
class PageVoice : public lesson::Voice {
public:
    using lesson::Voice::Voice;

    static PageVoice* instance;

    static emscripten::val synthesis() { return emscripten::val::global("speechSynthesis"); }

    void listen() {
        const emscripten::val speech = synthesis();
        if (speech.isUndefined() || speech.isNull()) return;
        speech.call<void>("addEventListener", std::string("voiceschanged"),
                          emscripten::val::module_property("voltmeterVoicesChanged"));
        look();
    }

    // Takes the first voice that speaks Japanese, if one has come.
    void look() {
        const emscripten::val voices = synthesis().call<emscripten::val>("getVoices");
        emscripten::val found = emscripten::val::undefined();
        const int count = voices["length"].as<int>();
        for (int i = 0; i < count && found.isUndefined(); ++i) {
            const emscripten::val lang = voices[i]["lang"];
            if (lang.isString() && lang.as<std::string>().rfind("ja", 0) == 0) found = voices[i];
        }
        const bool was = !voice_.isUndefined();
        voice_ = found;
        if (was != ready()) emit readyChanged(ready());
    }

    bool ready() const override { return !voice_.isUndefined(); }
    bool speaking() const override {
        return ready() && (synthesis()["speaking"].as<bool>() || synthesis()["pending"].as<bool>());
    }
    void say(const QString& text) override {
        if (!ready()) return;
        emscripten::val utterance =
            emscripten::val::global("SpeechSynthesisUtterance").new_(text.toStdString());
        utterance.set("voice", voice_);
        utterance.set("lang", std::string("ja-JP"));
        synthesis().call<void>("cancel");
        synthesis().call<void>("speak", utterance);
    }
    void stop() override {
        if (ready()) synthesis().call<void>("cancel");
    }

private:
    emscripten::val voice_ = emscripten::val::undefined();
};

PageVoice* PageVoice::instance = nullptr;

void voicesChanged(emscripten::val) {
    if (PageVoice::instance) PageVoice::instance->look();
}

class TimedPause : public platform::Pause {
public:
    void wait(std::chrono::milliseconds at_least, const std::function<bool()>& stop) override {
        QElapsedTimer clock;  // monotonic, as the pause's own
        clock.start();
        // Said before the wait as well, so that a pause that never comes back shows.
        qInfo("pausing %lld", static_cast<long long>(at_least.count()));
        steady_.wait(at_least, stop);
        qInfo("pause %lld %.2f", static_cast<long long>(at_least.count()),
              static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    void interrupt() override { steady_.interrupt(); }

private:
    platform::SteadyPause steady_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(voltmeter_typing) {
    emscripten::function("voltmeterCompositionEnded", &typing::compositionEnded);
    emscripten::function("voltmeterInputArrived", &typing::inputArrived);
    emscripten::function("voltmeterFocusArrived", &typing::focusArrived);
    emscripten::function("voltmeterFocusLeft", &typing::focusLeft);
    emscripten::function("voltmeterFocusBack", &typing::giveFocusBack);
    emscripten::function("voltmeterVoicesChanged", &voicesChanged);
}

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

    const bool test = test_asked();
    qApp->installEventFilter(new Watch(qApp, test));
    typing::listen();
    // Installed before any window is made, so that each window's 読み上げ hears of the voice.
    PageVoice::instance = new PageVoice(qApp);
    lesson::Voice::install(PageVoice::instance);
    PageVoice::instance->listen();
    if (test) {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            qInfo("focus %s", now ? qPrintable(now->objectName()) : "-");
        });
    }
}

std::unique_ptr<platform::Pause> pause() {
    if (test_asked()) return std::make_unique<TimedPause>();
    return std::make_unique<platform::SteadyPause>();
}

std::unique_ptr<platform::RandomSource> random() {
    const emscripten::val seed = query().call<emscripten::val>("get", std::string("seed"));
    if (test_asked() && seed.isString()) {
        bool read = false;
        const uint value = QString::fromStdString(seed.as<std::string>()).toUInt(&read);
        if (read) return std::make_unique<platform::SeededRandom>(value);
    }
    return std::make_unique<platform::ClockRandom>();
}

void practising(const QString& title) { tell_page("practising", title); }

void refused(const QString& message) { tell_page("refused", message); }

void ended() {
    ended_ = true;
    tell_page("ended");
}

}  // namespace web

namespace platform {

// Through a link to it that is clicked at once, as Qt's own saving does it in the browser.
void download(const QString& name, const QByteArray& data, const char* type) {
    using emscripten::val;
    val parts = val::array();
    parts.call<void>("push",
                     val::global("Uint8Array")
                         .new_(emscripten::typed_memory_view(
                             data.size(), reinterpret_cast<const unsigned char*>(data.data()))));
    val options = val::object();
    options.set("type", std::string(type));
    const val url =
        val::global("URL").call<val>("createObjectURL", val::global("Blob").new_(parts, options));
    val link = val::global("document").call<val>("createElement", std::string("a"));
    link.set("href", url);
    link.set("download", name.toStdString());
    link.set("style", std::string("display:none"));
    val body = val::global("document")["body"];
    body.call<void>("appendChild", link);
    link.call<void>("click");
    body.call<void>("removeChild", link);
    val::global("URL").call<void>("revokeObjectURL", url);
}

}  // namespace platform
