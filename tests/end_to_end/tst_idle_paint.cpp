#include <QHash>
#include <QPaintEvent>
#include <QTest>

#include "practice_fixture.h"
#include "quiz_fixture.h"

using Phase = quiz::QuizWindow::Phase;

// A window waiting for the pupil's entry, its caret blinking, repaints the caret's box and no
// more: nothing else on it changes while the pupil thinks, and a repaint of the whole window
// twice a second costs a tablet's battery, in the browser most of all.
class TestIdlePaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void idle_window_repaints_only_the_caret_data();
    void idle_window_repaints_only_the_caret();
};

namespace {

// What each widget of a window paints, in the window's coordinates.
class Painted : public QObject {
public:
    explicit Painted(QWidget& window) : window_(window) {
        window.installEventFilter(this);
        for (QWidget* control : window.findChildren<QWidget*>()) control->installEventFilter(this);
    }

    int paints(const QWidget* widget) const { return paints_.value(widget); }
    const QHash<const QWidget*, QRegion>& regions() const { return regions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        regions_[widget] |= region.translated(widget->mapTo(&window_, QPoint()));
        ++paints_[widget];
        return false;
    }

private:
    QWidget& window_;
    QHash<const QWidget*, int> paints_;
    QHash<const QWidget*, QRegion> regions_;
};

// Long enough for the caret to go off and on again, and more: it blinks every half second.
constexpr int kIdleMs = 1600;

}  // namespace

void TestIdlePaint::idle_window_repaints_only_the_caret_data() {
    QTest::addColumn<bool>("practice");
    QTest::addRow("the quiz awaiting its entry") << false;
    QTest::addRow("the practice awaiting its entry") << true;
}

void TestIdlePaint::idle_window_repaints_only_the_caret() {
    QFETCH(bool, practice);
    std::unique_ptr<QuizFixture> quiz;
    std::unique_ptr<PracticeFixture> drill;
    QWidget* window = nullptr;
    QLineEdit* entry = nullptr;
    if (practice) {
        drill = std::make_unique<PracticeFixture>(std::initializer_list<reading::Quanta>{8350});
        drill->connect(2);
        QCOMPARE(drill->model().phase(), practice::PracticeModel::Phase::Question);
        window = &drill->window();
        entry = drill->control<QLineEdit>(u"Text8"_qs);
    } else {
        quiz = std::make_unique<QuizFixture>();
        quiz->startQuiz(2);
        QTRY_COMPARE(quiz->form().phase(), Phase::AwaitingEntry);
        window = &quiz->form();
        entry = quiz->box(u"Text8"_qs);
    }
    QVERIFY(QTest::qWaitForWindowActive(window));
    entry->setFocus();
    QTRY_VERIFY(entry->hasFocus());
    QTest::qWait(100);  // whatever the start left to paint

    const Painted painted(*window);
    QTest::qWait(kIdleMs);

    // The caret did blink: the measure sees it.
    QVERIFY2(painted.paints(entry) >= 2,
             qPrintable(u"the entry box painted %1 times, the caret "
                        u"never blinked"_qs.arg(painted.paints(entry))));
    const QRect box(entry->mapTo(window, QPoint()), entry->size());
    for (auto it = painted.regions().begin(); it != painted.regions().end(); ++it) {
        const QRect bounds = it.value().boundingRect();
        QVERIFY2(box.contains(bounds),
                 qPrintable(u"%1 repainted %2, %3 %4 × %5, outside the entry box at %6, %7"_qs
                                .arg(it.key()->objectName().isEmpty()
                                         ? QString::fromUtf8(it.key()->metaObject()->className())
                                         : it.key()->objectName())
                                .arg(bounds.x())
                                .arg(bounds.y())
                                .arg(bounds.width())
                                .arg(bounds.height())
                                .arg(box.x())
                                .arg(box.y())));
    }
}

QTEST_MAIN(TestIdlePaint)
#include "tst_idle_paint.moc"
