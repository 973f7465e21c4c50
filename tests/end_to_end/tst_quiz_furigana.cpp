#include <QApplication>
#include <QTest>

#include "furigana_faults.h"
#include "quiz_fixture.h"

namespace {

constexpr int kQuestions = lesson::kQuestions;

// As a pupil presses it, in the window in front.
void press_f2(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("%s is not in front", qPrintable(window.windowTitle()));
    QTest::keyClick(&window, Qt::Key_F2);
    QCoreApplication::processEvents();
}

// The reading the needle shows now, as a pupil keys it in.
QString right_entry(quiz::QuizModel& model) {
    const double reading = model.readings().reading(model.range_no(), model.target());
    return QString::number(model.instrument().range(model.range_no()).tenths ? reading / 10
                                                                             : reading);
}

void enter(QuizFixture& fx, const QString& text) {
    fx.box(u"Text8"_qs)->setText(text);
    QuizFixture::click(fx.quizButton(u"Command4"_qs));
}

// Everything wrong with what `window` shows now with ふりがな on.
QStringList faults_of(QWidget& window, const QString& phase) {
    return furigana_faults::find(window, phase);
}

// What a window is made of, as far as a pupil can tell it apart: every control's place, whether
// it shows, and the order Tab takes.
struct Shape {
    QList<QRect> places;
    QList<bool> shown;
    QStringList tabs;
    bool operator==(const Shape&) const = default;
};

// Of the controls `window` had before ふりがな was first switched on.
Shape shape_of(QWidget& window, const QList<QWidget*>& controls) {
    Shape s;
    for (QWidget* w : controls) {
        s.places << w->geometry();
        s.shown << w->isVisibleTo(&window);
    }
    QWidget* w = &window;
    for (w = w->nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && w->isEnabled())
            s.tabs << w->objectName();
    }
    return s;
}

}  // namespace

class TestQuizFurigana : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        use_fusion_style();
        steady_caret();
    }

    void every_text_is_read_data();
    void every_text_is_read();
    void f2_switches_both_windows();
    void a_box_stood_in_for_says_the_same_data();
    void a_box_stood_in_for_says_the_same();
    void f2_in_the_quiz_changes_nothing_else();
    void off_again_is_as_before_data();
    void off_again_is_as_before();
};

void TestQuizFurigana::every_text_is_read_data() {
    QTest::addColumn<int>("range_no");
    // The first range's note stands lower, in another face, from the others'.
    QTest::newRow("300 V") << 1;
    QTest::newRow("15 V") << 2;
    QTest::newRow("3 V") << 3;
}

// A whole quiz played with ふりがな on from the menu: every phase the windows show, read in full,
// no reading cut off, on another control's text or out of the window.
void TestQuizFurigana::every_text_is_read() {
    QFETCH(int, range_no);
    QuizFixture fx(values_for_positions({15, 20, 9}));
    quiz::Menu& menu = fx.program.menu();
    press_f2(menu);
    QVERIFY(fx.program.furigana());
    QStringList found = faults_of(menu, u"menu"_qs);

    fx.startQuiz(range_no);
    quiz::QuizWindow& quiz = fx.form();
    QCOMPARE(quiz.phase(), quiz::QuizWindow::Phase::AwaitingEntry);
    found << faults_of(quiz, u"asked"_qs);
    enter(fx, right_entry(fx.model()));
    QCOMPARE(fx.model().score(), lesson::kPointsPerRight);
    found << faults_of(quiz, u"after a right entry"_qs);
    QuizFixture::click(fx.quizButton(u"Command3"_qs));
    enter(fx, u"0.01"_qs);
    QVERIFY(fx.label(u"Label5"_qs)->isVisible());
    found << faults_of(quiz, u"after a wrong entry"_qs);
    for (int q = 2; q < kQuestions; ++q) {
        QuizFixture::click(fx.quizButton(u"Command3"_qs));
        enter(fx, right_entry(fx.model()));
    }
    QCOMPARE(fx.model().score(), (kQuestions - 1) * lesson::kPointsPerRight);
    QCOMPARE(quiz.phase(), quiz::QuizWindow::Phase::AwaitingNext);
    found << faults_of(quiz, u"the last question, with the score"_qs);

    QuizFixture::click(fx.quizButton(u"Command1"_qs));
    QVERIFY(menu.isVisible());
    found << faults_of(menu, u"back in the menu"_qs);
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

// F2 in either window switches ふりがな in both, and the quiz opens as the menu shows it.
void TestQuizFurigana::f2_switches_both_windows() {
    QuizFixture fx;
    quiz::Menu& menu = fx.program.menu();
    const auto hint_shown = [](QWidget& window) {
        const auto* hint = window.findChild<QLabel*>(u"FuriganaHint"_qs);
        return hint && hint->isVisibleTo(&window) && hint->text().contains(u"F2"_qs);
    };
    press_f2(menu);
    QVERIFY(hint_shown(menu));
    fx.startQuiz(2);
    QVERIFY(fx.form().furigana());
    QVERIFY(hint_shown(fx.form()));
    press_f2(fx.form());
    QVERIFY(!fx.form().furigana());
    QVERIFY(!hint_shown(fx.form()));
    QuizFixture::click(fx.quizButton(u"Command1"_qs));
    QVERIFY(!fx.program.furigana());
    QVERIFY(!hint_shown(menu));
    press_f2(menu);
    fx.startQuiz(1);
    QVERIFY(fx.form().furigana());
}

void TestQuizFurigana::a_box_stood_in_for_says_the_same_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("the question") << u"Text5"_qs;
    QTest::newRow("the credit") << u"Text9"_qs;
}

// A text box paints no ruby, so with ふりがな on a caption shows its text: the same text, with
// its readings.
void TestQuizFurigana::a_box_stood_in_for_says_the_same() {
    QFETCH(QString, box);
    QuizFixture fx;
    fx.startQuiz(2);
    press_f2(fx.form());
    auto* caption = dynamic_cast<ruby::RubyLabel*>(
        QuizFixture::control<QLabel>(fx.form(), box + u"Furigana"_qs));
    QVERIFY(caption && caption->isVisible() && !fx.box(box)->isVisible());
    QCOMPARE(ruby::plain(caption->markedText()), fx.box(box)->text());
}

// In the quiz, F2 only switches ふりがな: the question, the entry and where the keys go are as
// they were.
void TestQuizFurigana::f2_in_the_quiz_changes_nothing_else() {
    QuizFixture fx;
    fx.startQuiz(2);
    QLineEdit* entry = fx.box(u"Text8"_qs);
    entry->setText(u"1"_qs);
    QVERIFY(entry->hasFocus());
    const auto phase = fx.form().phase();
    const int q_no = fx.model().q_no();
    QTest::keyClick(entry, Qt::Key_F2);
    QCoreApplication::processEvents();
    QVERIFY(fx.form().furigana());
    QVERIFY(fx.program.menu().furigana());
    QCOMPARE(fx.form().phase(), phase);
    QCOMPARE(fx.model().q_no(), q_no);
    QCOMPARE(entry->text(), u"1"_qs);
    QVERIFY(entry->hasFocus());
    QTest::keyClick(entry, Qt::Key_5);
    QCOMPARE(entry->text(), u"15"_qs);
}

void TestQuizFurigana::off_again_is_as_before_data() {
    QTest::addColumn<int>("phase");  // 0: the menu; 1: a question asked; 2: after a wrong entry
    QTest::newRow("the menu") << 0;
    QTest::newRow("a question asked") << 1;
    QTest::newRow("the correct reading held") << 2;
}

// On and off again, the window is the one it was, pixel for pixel, place for place and in the
// order Tab takes; on, it is not.
void TestQuizFurigana::off_again_is_as_before() {
    QFETCH(int, phase);
    QuizFixture fx;
    QWidget* window = &fx.program.menu();
    if (phase > 0) {
        fx.startQuiz(1);
        window = &fx.form();
    }
    if (phase > 1) enter(fx, u"0.01"_qs);
    const QImage before = window->grab().toImage();
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    const Shape shape = shape_of(*window, controls);
    press_f2(*window);
    QVERIFY(window->grab().toImage() != before);
    press_f2(*window);
    QVERIFY(!fx.program.furigana());
    QCOMPARE(shape_of(*window, controls), shape);
    QCOMPARE(window->grab().toImage(), before);
}

QTEST_MAIN(TestQuizFurigana)
#include "tst_quiz_furigana.moc"
