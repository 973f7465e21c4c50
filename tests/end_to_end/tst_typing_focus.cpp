#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "practice_fixture.h"
#include "quiz_fixture.h"

// A pupil clicks the keypad, 入　　力 or 次 with the mouse and goes on with the keyboard: the
// digits typed next and Return belong to the entry box, so every click leaves the focus there.
// A key that kept the focus took Return and the digits itself, and the entry was lost.
class TestTypingFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void quiz_clicks_leave_the_focus_in_the_entry_data();
    void quiz_clicks_leave_the_focus_in_the_entry();
    void practice_clicks_leave_the_focus_in_the_entry_data();
    void practice_clicks_leave_the_focus_in_the_entry();
};

using Phase = quiz::QuizWindow::Phase;

namespace {

// Types `digits` and Return where the window's focus is, as the keyboard does.
void type_at_focus(QWidget& window, const QString& digits) {
    QWidget* focus = window.focusWidget();
    QVERIFY(focus);
    QTest::keyClicks(focus, digits);
    QTest::keyClick(focus, Qt::Key_Return);
    QCoreApplication::processEvents();
}

int marks(QuizFixture& fx) {
    int marked = 0;
    for (int q = 0; q < lesson::kQuestions; ++q) {
        marked += !fx.box(u"Text4_"_qs + QString::number(q))->text().isEmpty();
    }
    return marked;
}

}  // namespace

void TestTypingFocus::quiz_clicks_leave_the_focus_in_the_entry_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("enters");  // whether the Return typed afterwards enters
    QTest::newRow("a digit key") << QStringList{u"Command2_1"_qs} << true;
    QTest::newRow("the point key") << QStringList{u"Command2_1"_qs, u"Command2_11"_qs} << true;
    QTest::newRow("クリア") << QStringList{u"Command2_4"_qs, u"Command2_10"_qs} << true;
    QTest::newRow("入　　力") << QStringList{u"Command2_1"_qs, u"Command4"_qs} << false;
    QTest::newRow("次") << QStringList{u"Command2_1"_qs, u"Command4"_qs, u"Command3"_qs} << true;
    // A click on a disabled button does nothing, and leaves the focus where it was.
    QTest::newRow("次 before an entry") << QStringList{u"Command3"_qs} << true;
}

void TestTypingFocus::quiz_clicks_leave_the_focus_in_the_entry() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, enters);
    QuizFixture fx(values_for_positions({16, 20}));
    fx.startQuiz(2);
    QCOMPARE(fx.form().phase(), Phase::AwaitingEntry);
    for (const QString& name : clicks) QuizFixture::click(fx.quizButton(name));

    QLineEdit* entry = fx.box(u"Text8"_qs);
    QCOMPARE(fx.form().focusWidget(), entry);
    const QString keyed = entry->text();
    const QString answered = fx.box(u"Text6"_qs)->text();
    const int marked = marks(fx);
    type_at_focus(fx.form(), u"25"_qs);
    if (enters) {
        QCOMPARE(fx.box(u"Text6"_qs)->text(), keyed + u"25"_qs);
        QCOMPARE(marks(fx), marked + 1);
    } else {
        QCOMPARE(entry->text(), keyed + u"25"_qs);
        QCOMPARE(fx.box(u"Text6"_qs)->text(), answered);
    }
}

void TestTypingFocus::practice_clicks_leave_the_focus_in_the_entry_data() {
    QTest::addColumn<QStringList>("clicks");  // "terminal" connects the largest range
    QTest::addColumn<bool>("enters");
    QTest::newRow("a terminal") << QStringList{u"terminal"_qs} << true;
    QTest::newRow("a digit key") << QStringList{u"terminal"_qs, u"Command2_8"_qs} << true;
    QTest::newRow("クリア") << QStringList{u"terminal"_qs, u"Command2_8"_qs, u"Command2_10"_qs}
                            << true;
    QTest::newRow("入　　力") << QStringList{u"terminal"_qs, u"Command2_8"_qs, u"Command4"_qs}
                              << false;
    QTest::newRow("次") << QStringList{u"terminal"_qs, u"Command2_8"_qs, u"Command4"_qs,
                                       u"Command3"_qs}
                        << false;  // the next question waits for its terminal
    QTest::newRow("the light view") << QStringList{u"terminal"_qs, u"Light"_qs} << true;
    QTest::newRow("another instrument") << QStringList{u"Instrument_1"_qs} << false;
}

void TestTypingFocus::practice_clicks_leave_the_focus_in_the_entry() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, enters);
    PracticeFixture fx({8350, 8350});
    for (const QString& name : clicks) {
        if (name == u"terminal"_qs) {
            fx.connect(1);
        } else {
            fx.click(name);
        }
    }

    auto* entry = fx.control<QLineEdit>(u"Text8"_qs);
    QCOMPARE(fx.window().focusWidget(), entry);
    const QString keyed = entry->text();
    const int question = fx.model().q_no();
    type_at_focus(fx.window(), u"8"_qs);
    if (enters) {
        QVERIFY(!fx.mark(question).isEmpty());
    } else {
        QCOMPARE(entry->text(), keyed + u"8"_qs);
        QCOMPARE(fx.model().q_no(), question);
    }
}

QTEST_MAIN(TestTypingFocus)
#include "tst_typing_focus.moc"
