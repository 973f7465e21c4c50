/*
 * Clicks through the menu and the quiz window and checks which of them is visible, which range the
 * model holds and how often the runtime has been ended. Most tests build a TestRuntime, then a
 * QuizProgram on it, call start() and find buttons by object name in whichever window is showing.
 * The last test leaves QuizProgram out and puts signal spies on two separate windows, which shows
 * what a window does by itself and what its owner adds. The runtime is declared before the program
 * in each test, so it is destroyed after it.
 */
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "quiz/menu.h"
#include "quiz/quiz_program.h"
#include "quiz/quiz_window.h"
#include "test_runtime.h"

// Moving between the menu and the quiz window by clicking, as a pupil does.
class TestWindowFlow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void starts_on_menu_only();
    void range_button_opens_quiz_data();
    void range_button_opens_quiz();
    void quit_returns_to_menu_and_next_range_shows_its_label();
    void quiz_window_created_once();
    void closing_quiz_frame_returns_to_menu();
    void closing_menu_frame_ends_program();
    void quit_button_ends_program();
    void windows_tell_their_owner_data();
    void windows_tell_their_owner();

private:
    static void click(const quiz::QuizProgram& program, QPushButton* button);
    // The search goes through all descendants and needs both the object name and the type to
    // match. It gives null when nothing matches, which click() turns into a test failure.
    static QPushButton* button(const QWidget& window, const QString& name) {
        return window.findChild<QPushButton*>(name);
    }
    // One flag for each range, in the order of the label suffixes 0, 1, 2. isVisible() also
    // depends on the window, so a hidden quiz window gives false for all of them whichever label
    // is switched on.
    static QList<bool> range_labels_shown(quiz::QuizWindow& form) {
        QList<bool> shown;
        for (int i = 0; i < quiz::kRangeCount; ++i) {
            shown << form.findChild<QLabel*>(u"Label10_"_qs + QString::number(i))->isVisible();
        }
        return shown;
    }
};

// The program argument is not used. QVERIFY on a null button records the failure and returns from
// this helper only, not from the test that called it.
void TestWindowFlow::click(const quiz::QuizProgram&, QPushButton* button) {
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();  // the activate handler runs from the event loop
}

void TestWindowFlow::starts_on_menu_only() {
    TestRuntime rt;
    quiz::QuizProgram program(rt);
    program.start();
    QVERIFY(program.menu().isVisible());
    // The quiz window is made on demand: a null pointer here shows that start() did not build it.
    QVERIFY(!program.quizWindowIfCreated());
}

void TestWindowFlow::range_button_opens_quiz_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<bool>>("labels");
    QTest::newRow("300 V") << 0 << QList<bool>{true, false, false};
    QTest::newRow("15 V") << 1 << QList<bool>{false, true, false};
    QTest::newRow("3 V") << 2 << QList<bool>{false, false, true};
}

void TestWindowFlow::range_button_opens_quiz() {
    QFETCH(int, index);
    QFETCH(QList<bool>, labels);
    TestRuntime rt;
    quiz::QuizProgram program(rt);
    program.start();
    click(program, button(program.menu(), u"Command1_"_qs + QString::number(index)));

    QVERIFY(!program.menu().isVisible());
    // The null test comes first, so isVisible() is not called when no window was made.
    QVERIFY(program.quizWindowIfCreated() && program.quizWindowIfCreated()->isVisible());
    // Buttons count from 0 and ranges from 1: Command1_1 must choose range 2.
    QCOMPARE(program.model().range_no(), index + 1);
    QCOMPARE(program.model().q_no(), 0);
    QCOMPARE(range_labels_shown(program.quizWindow()), labels);
    // the quiz start placed a needle on the dial, turning where the table's tips say
    QCOMPARE(program.quizWindow().pivot(), QPoint(195, 270));
    QVERIFY(program.quizWindow().needle() && program.quizWindow().needle()->shown());
    QCOMPARE(program.model().readings().reading(3, 8), 23.0);
}

void TestWindowFlow::quit_returns_to_menu_and_next_range_shows_its_label() {
    TestRuntime rt;
    quiz::QuizProgram program(rt);
    program.start();
    click(program, button(program.menu(), u"Command1_2"_qs));
    click(program, button(program.quizWindow(), u"Command1"_qs));
    QVERIFY(program.menu().isVisible());
    QVERIFY(!program.quizWindow().isVisible());
    QCOMPARE(range_labels_shown(program.quizWindow()), (QList<bool>{false, false, false}));

    // The second choice differs from the first (range 3, then range 2), so a label left on from
    // the first quiz would show up as a second true.
    click(program, button(program.menu(), u"Command1_1"_qs));
    QCOMPARE(program.model().range_no(), 2);
    QCOMPARE(range_labels_shown(program.quizWindow()), (QList<bool>{false, true, false}));
}

void TestWindowFlow::quiz_window_created_once() {
    TestRuntime rt;
    quiz::QuizProgram program(rt);
    program.start();
    click(program, button(program.menu(), u"Command1_0"_qs));
    quiz::QuizWindow* first = program.quizWindowIfCreated();
    // Here Command1 is the quiz window's way back to the menu; the menu's own buttons carry a
    // suffix, as in Command1_0.
    click(program, button(*first, u"Command1"_qs));
    click(program, button(program.menu(), u"Command1_0"_qs));
    // Compares addresses: the second quiz must reuse the very same window object.
    QCOMPARE(program.quizWindowIfCreated(), first);
}

void TestWindowFlow::closing_quiz_frame_returns_to_menu() {
    TestRuntime rt;
    quiz::QuizProgram program(rt);
    program.start();
    click(program, button(program.menu(), u"Command1_2"_qs));
    // QWidget::close() returns false when the close event was ignored, so the negation is the
    // expected result.
    QVERIFY(!program.quizWindow().close());  // the window stays, hidden, for the next quiz
    QVERIFY(!program.quizWindow().isVisible());
    QVERIFY(program.menu().isVisible());
    QCOMPARE(range_labels_shown(program.quizWindow()), (QList<bool>{false, false, false}));
    QCOMPARE(rt.ends, 0);
}

void TestWindowFlow::closing_menu_frame_ends_program() {
    TestRuntime rt;
    quiz::QuizProgram program(rt);
    program.start();
    program.menu().close();
    // Exactly one end is expected, and it must have happened by the time close() returns, as no
    // events are processed in between.
    QCOMPARE(rt.ends, 1);
    QVERIFY(rt.runtime->ended());
    QVERIFY(!program.menu().isVisible());
}

void TestWindowFlow::quit_button_ends_program() {
    TestRuntime rt;
    quiz::QuizProgram program(rt);
    program.start();
    // The detour through a quiz makes sure both windows exist when the program ends, so both can
    // be checked for being hidden.
    click(program, button(program.menu(), u"Command1_0"_qs));
    click(program, button(program.quizWindow(), u"Command1"_qs));
    click(program, button(program.menu(), u"Command4"_qs));
    QCOMPARE(rt.ends, 1);
    QVERIFY(!program.menu().isVisible());
    QVERIFY(!program.quizWindow().isVisible());
    // nothing answers after the end
    program.menu().show();
    QVERIFY(!program.menu().isVisible());
}

// One row for each signal a click can cause. The button name also settles the window: only
// backToMenu comes from the quiz window. quizOver has no row, so its spy must stay at zero
// throughout.
void TestWindowFlow::windows_tell_their_owner_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QList<QVariant>>("arguments");
    QTest::addColumn<bool>("hides");  // the window it stands on
    QTest::newRow("a range button") << "Command1_1"
                                    << "rangeChosen" << QList<QVariant>{2} << true;
    QTest::newRow("終わり") << "Command4"
                            << "endChosen" << QList<QVariant>{} << false;
    QTest::newRow("終　了") << "Command1"
                            << "backToMenu" << QList<QVariant>{} << true;
}

// A window on its own, with no owner listening, only says what the pupil asked for: it opens no
// other window and ends nothing itself.
void TestWindowFlow::windows_tell_their_owner() {
    QFETCH(QString, button);
    QFETCH(QString, signal);
    QFETCH(QList<QVariant>, arguments);
    QFETCH(bool, hides);
    TestRuntime rt;
    quiz::Menu menu(rt);
    quiz::QuizModel model;
    // With no QuizProgram to do it, the test itself chooses a range and loads the quiz window.
    model.choose(1);
    quiz::QuizWindow form(rt, model);
    form.load();
    platform::Form& window = signal == u"backToMenu"_qs ? static_cast<platform::Form&>(form) : menu;
    window.show();
    QCoreApplication::processEvents();
    QList<QSignalSpy*> spies;
    // The SIGNAL macro yields plain strings, which lets one loop set up spies for signals with
    // different parameters.
    for (const char* s : {SIGNAL(rangeChosen(int)), SIGNAL(endChosen())}) {
        spies << new QSignalSpy(&menu, s);
    }
    for (const char* s : {SIGNAL(backToMenu()), SIGNAL(quizOver())}) {
        spies << new QSignalSpy(&form, s);
    }
    // The fetched name hides the helper of the same name, hence this->.
    QTest::mouseClick(this->button(window, button), Qt::LeftButton);
    QCoreApplication::processEvents();

    int emitted = 0;
    for (QSignalSpy* spy : spies) {
        // The spy gives the full signature, such as rangeChosen(int), while the row holds only the
        // name, so the start is compared.
        const bool this_one = QString::fromLatin1(spy->signal()).startsWith(signal);
        QCOMPARE(spy->count(), this_one ? 1 : 0);
        if (this_one) QCOMPARE(spy->takeFirst(), arguments);
        emitted += this_one;
        delete spy;
    }
    // Guards against a row whose signal name matches no spy: with nothing emitted, all the counts
    // above would be zero and pass.
    QCOMPARE(emitted, 1);
    QCOMPARE(rt.ends, 0);
    QCOMPARE(window.isVisible(), !hides);
    QVERIFY(!(signal == u"backToMenu"_qs ? menu.isVisible() : form.isVisible()));
}

QTEST_MAIN(TestWindowFlow)
#include "tst_window_flow.moc"
