#include <QTest>

#include "needle_probe.h"
#include "quiz_fixture.h"

using Phase = quiz::QuizWindow::Phase;

// Whole questions through the real windows: keypad, entry, marks, score, feedback and 次, and a
// quiz that stays sound whatever the pupil clicks while the needle moves.
class TestQuizCycle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void keypad_edits_entry_box();
    void entry_marks_question_data();
    void entry_marks_question();
    void wrong_entry_holds_correct_reading();
    void empty_entry_is_wrong_and_next_still_acts();
    void second_entry_does_nothing();
    void next_waits_for_entry_even_with_typed_answer();
    void next_moves_to_following_question();
    void buttons_dead_while_needle_moves_data();
    void buttons_dead_while_needle_moves();
    void keypad_live_during_sweep();
    void return_in_entry_box_enters();
    void quit_during_sweep_or_hold_data();
    void quit_during_sweep_or_hold();
    void second_quiz_starts_afresh();
    void entry_and_feedback_survive_until_next_quiz();
    void whole_quiz_ends_program();
    void end_inside_a_pause_stops_everything();
    void focus_back_from_another_program_starts_nothing();
    void restarts_inside_sweeps_do_not_nest_data();
    void restarts_inside_sweeps_do_not_nest();
    void space_stays_in_the_quiz_data();
    void space_stays_in_the_quiz();

private:
    // The phases in which the needle moves or the correct reading is held.
    static void moving_phases() {
        QTest::addColumn<Phase>("during");
        QTest::newRow("sweep up") << Phase::SweepingUp;
        QTest::newRow("hold") << Phase::Holding;
        QTest::newRow("sweep back") << Phase::SweepingBack;
    }
    static void key(QuizFixture& fx, int index) {
        QuizFixture::click(fx.quizButton(u"Command2_"_qs + QString::number(index)));
    }
    static void enter(QuizFixture& fx, const QString& text) {
        fx.box(u"Text8"_qs)->setText(text);
        QuizFixture::click(fx.quizButton(u"Command4"_qs));
    }
    static QStringList marks(QuizFixture& fx) {
        QStringList m;
        for (int i = 0; i < lesson::kQuestions; ++i)
            m << fx.box(u"Text4_"_qs + QString::number(i))->text();
        return m;
    }
    NeedleProbe probe_;
};

void TestQuizCycle::keypad_edits_entry_box() {
    QuizFixture fx;
    fx.startQuiz(2);
    for (int k : {1, 4, 11, 5}) key(fx, k);
    QCOMPARE(fx.box(u"Text8"_qs)->text(), u" 1 4. 5"_qs);
    key(fx, 10);
    QCOMPARE(fx.box(u"Text8"_qs)->text(), QString());
}

void TestQuizCycle::entry_marks_question_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("feedback");

    QTest::newRow("300 V, 150") << 1 << 16 << QList<int>{1, 5, 0} << "○"
                                << "10"
                                << "";
    QTest::newRow("15 V, 14.5") << 2 << 2 << QList<int>{1, 4, 11, 5} << "○"
                                << "10"
                                << "";
    QTest::newRow("15 V, 14 for 14.5") << 2 << 2 << QList<int>{1, 4} << "×"
                                       << ""
                                       << "正解は 14.5";
    QTest::newRow("3 V, 2.3") << 3 << 8 << QList<int>{2, 11, 3} << "○"
                              << "10"
                              << "";
    QTest::newRow("3 V, 23 for 2.3") << 3 << 8 << QList<int>{2, 3} << "×"
                                     << ""
                                     << "正解は 2.3";
}

void TestQuizCycle::entry_marks_question() {
    QFETCH(int, range_no);
    QFETCH(int, target);
    QFETCH(QList<int>, keys);
    QFETCH(QString, mark);
    QFETCH(QString, score);
    QFETCH(QString, feedback);
    QuizFixture fx(values_for_positions({target}));
    fx.startQuiz(range_no);
    for (int k : keys) key(fx, k);
    const QString keyed = fx.box(u"Text8"_qs)->text();
    QuizFixture::click(fx.quizButton(u"Command4"_qs));

    QCOMPARE(marks(fx).first(), mark);
    QCOMPARE(fx.box(u"Text4_0"_qs)->accessibleName(), u"問題1 "_qs + mark);
    QCOMPARE(fx.box(u"Text7"_qs)->text(), score);
    QCOMPARE(fx.label(u"Label5"_qs)->text(), feedback);
    QCOMPARE(fx.box(u"Text6"_qs)->text(), keyed);  // copied, blanks included
    QCOMPARE(fx.box(u"Text8"_qs)->text(), keyed);  // and left as it was
    QCOMPARE(probe_.needle(fx.form().surface()), meter::kZero);
    QCOMPARE(fx.form().phase(), Phase::AwaitingNext);
}

void TestQuizCycle::wrong_entry_holds_correct_reading() {
    QuizFixture fx(values_for_positions({1}));
    fx.startQuiz(1);
    int held_at_full_scale = 0;
    fx.rt.pause->hook = [&] {
        if (fx.form().phase() == Phase::Holding && probe_.needle(fx.form().surface()) == 1 &&
            fx.label(u"Label5"_qs)->isVisible() &&
            fx.label(u"Label5"_qs)->text() == u"正解は 300"_qs) {
            ++held_at_full_scale;
        }
    };
    enter(fx, u" 2 9 0"_qs);
    QCOMPARE(held_at_full_scale, 30);
    QCOMPARE(fx.rt.pause->count, 30 + 30 + 29);  // sweep up, hold, sweep back
    QCOMPARE(probe_.needle(fx.form().surface()), meter::kZero);
}

void TestQuizCycle::empty_entry_is_wrong_and_next_still_acts() {
    QuizFixture fx(values_for_positions({16, 20}));
    fx.startQuiz(1);
    enter(fx, QString());
    QCOMPARE(marks(fx).first(), u"×"_qs);
    QCOMPARE(fx.label(u"Label5"_qs)->text(), u"正解は 150"_qs);
    QVERIFY(fx.box(u"Text6"_qs)->text().isEmpty());
    QuizFixture::click(fx.quizButton(u"Command3"_qs));
    QCOMPARE(fx.model().q_no(), 1);
    QCOMPARE(probe_.needle(fx.form().surface()), 20);
}

// A repeated entry could otherwise add points again, turn a × into a ○ once the answer has been
// shown, and draw a stray needle with the needle already at zero.
void TestQuizCycle::second_entry_does_nothing() {
    QuizFixture fx(values_for_positions({16}));
    fx.startQuiz(1);
    enter(fx, u" 1 4 0"_qs);
    const QImage after_first = fx.form().surface().copy();
    const int pauses = fx.rt.pause->count;

    fx.box(u"Text8"_qs)->setText(u" 1 5 0"_qs);
    fx.form().enterClicked();  // as if the button were still live
    QTest::keyClick(fx.box(u"Text8"_qs), Qt::Key_Return);

    QCOMPARE(marks(fx).first(), u"×"_qs);
    QCOMPARE(fx.box(u"Text7"_qs)->text(), QString());
    QCOMPARE(fx.form().score(), 0);
    QCOMPARE(fx.rt.pause->count, pauses);
    QCOMPARE(fx.form().surface(), after_first);
    QVERIFY(!fx.quizButton(u"Command4"_qs)->isEnabled());
}

void TestQuizCycle::next_waits_for_entry_even_with_typed_answer() {
    QuizFixture fx(values_for_positions({16}));
    fx.startQuiz(1);
    QLineEdit* answer = fx.box(u"Text6"_qs);
    answer->setFocus();
    QTest::keyClicks(answer, u"150"_qs);
    QCOMPARE(answer->text(), u"150"_qs);
    const QImage before = fx.form().surface().copy();
    fx.form().nextClicked();
    QCOMPARE(fx.model().q_no(), 0);
    QCOMPARE(fx.form().surface(), before);
    QVERIFY(!fx.quizButton(u"Command3"_qs)->isEnabled());
}

void TestQuizCycle::next_moves_to_following_question() {
    QuizFixture fx(values_for_positions({16, 16}));
    fx.startQuiz(1);
    enter(fx, u" 1 2 0"_qs);
    QVERIFY(fx.label(u"Label5"_qs)->isVisible());
    QuizFixture::click(fx.quizButton(u"Command3"_qs));

    QCOMPARE(fx.model().q_no(), 1);
    QVERIFY(fx.box(u"Text6"_qs)->text().isEmpty());
    QVERIFY(fx.box(u"Text8"_qs)->text().isEmpty());
    QVERIFY(!fx.label(u"Label5"_qs)->isVisible());
    QCOMPARE(probe_.needle(fx.form().surface()), 16);  // the same position twice is fine
    enter(fx, u" 1 5 0"_qs);
    QCOMPARE(marks(fx).mid(0, 3), (QStringList{u"×"_qs, u"○"_qs, QString()}));
    QCOMPARE(fx.box(u"Text7"_qs)->text(), u"10"_qs);
}

void TestQuizCycle::buttons_dead_while_needle_moves_data() { moving_phases(); }

// Clicks on 入　　力 and 次 in the middle of a sweep or of the hold change nothing: no mark, no
// points, no second sweep over the first.
void TestQuizCycle::buttons_dead_while_needle_moves() {
    QFETCH(Phase, during);
    QuizFixture fx(values_for_positions({10, 20}));
    fx.startQuiz(1);
    bool tried = false;
    bool looked_dead = true;
    fx.rt.pause->hook = [&] {
        if (fx.form().phase() != during || tried) return;
        tried = true;
        looked_dead = !fx.quizButton(u"Command4"_qs)->isEnabled() &&
                      !fx.quizButton(u"Command3"_qs)->isEnabled();
        fx.box(u"Text8"_qs)->setText(u" 2 1 0"_qs);
        fx.form().enterClicked();
        fx.form().nextClicked();
    };
    if (during == Phase::SweepingUp) {
        QuizFixture::click(fx.quizButton(u"Command1"_qs));
        fx.startQuiz(1);  // the first target is used up; this quiz sweeps to 20
    } else {
        enter(fx, during == Phase::Holding ? u" 1"_qs : u" 2 1 0"_qs);
    }
    QVERIFY(tried);
    QVERIFY(looked_dead);
    QCOMPARE(fx.model().q_no(), 0);
    QCOMPARE(fx.form().score(), during == Phase::SweepingBack ? 10 : 0);
    const int expected = during == Phase::SweepingUp ? 20 : meter::kZero;
    QCOMPARE(probe_.needle(fx.form().surface()), expected);
}

void TestQuizCycle::keypad_live_during_sweep() {
    QuizFixture fx(values_for_positions({5}));
    bool pressed = false;
    fx.rt.pause->hook = [&] {
        if (pressed) return;
        pressed = true;
        key(fx, 7);
    };
    fx.startQuiz(1);
    QCOMPARE(fx.box(u"Text8"_qs)->text(), u" 7"_qs);
    QCOMPARE(probe_.needle(fx.form().surface()), 5);
}

void TestQuizCycle::return_in_entry_box_enters() {
    QuizFixture fx(values_for_positions({16}));
    fx.startQuiz(1);
    QLineEdit* entry = fx.box(u"Text8"_qs);
    entry->setFocus();
    QTest::keyClicks(entry, u"150"_qs);
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(marks(fx).first(), u"○"_qs);
    QCOMPARE(fx.form().phase(), Phase::AwaitingNext);
    QTest::keyClick(entry, Qt::Key_Enter);  // the keypad's Enter is the same key, and dead now
    QCOMPARE(fx.form().score(), 10);
}

void TestQuizCycle::quit_during_sweep_or_hold_data() { moving_phases(); }

// 終　了 acts at once; what it interrupted draws nothing more, and the next quiz is clean.
void TestQuizCycle::quit_during_sweep_or_hold() {
    QFETCH(Phase, during);
    QuizFixture fx(values_for_positions({3, 12}));
    bool quit = false;
    int pauses_after_quit = 0;
    fx.rt.pause->hook = [&] {
        if (quit) {
            ++pauses_after_quit;
            return;
        }
        if (fx.form().phase() != during) return;
        quit = true;
        QuizFixture::click(fx.quizButton(u"Command1"_qs));
        QVERIFY(fx.program.menu().isVisible());
        QVERIFY(!fx.form().isVisible());
    };
    fx.startQuiz(1);
    if (during == Phase::Holding) enter(fx, u" 1"_qs);
    if (during == Phase::SweepingBack) enter(fx, u" 2 8 0"_qs);
    QVERIFY(quit);
    QCOMPARE(pauses_after_quit, 0);
    QCOMPARE(fx.form().phase(), Phase::Idle);
    QCOMPARE(fx.form().surface().pixel(321, 189), 0xFF000000u);  // hidden: nothing drawn since

    fx.rt.pause->hook = {};
    fx.rt.random->script(values_for_positions({12}));
    fx.startQuiz(2);
    QCOMPARE(probe_.needle(fx.form().surface()), 12);
    QCOMPARE(fx.form().phase(), Phase::AwaitingEntry);
    QCOMPARE(marks(fx), QStringList(lesson::kQuestions, QString()));
}

void TestQuizCycle::second_quiz_starts_afresh() {
    QuizFixture fx(values_for_positions({16}));
    fx.startQuiz(1);
    for (int q = 0; q < 5; ++q) {
        enter(fx, u"150"_qs);
        QuizFixture::click(fx.quizButton(u"Command3"_qs));
    }
    enter(fx, u"0"_qs);
    QCOMPARE(fx.box(u"Text7"_qs)->text(), u"50"_qs);
    QuizFixture::click(fx.quizButton(u"Command1"_qs));
    fx.startQuiz(2);
    QCOMPARE(marks(fx), QStringList(lesson::kQuestions, QString()));
    QCOMPARE(fx.box(u"Text7"_qs)->text(), QString());
    QCOMPARE(fx.model().q_no(), 0);
    enter(fx, u"7.5"_qs);
    QCOMPARE(fx.box(u"Text7"_qs)->text(), u"10"_qs);
}

void TestQuizCycle::entry_and_feedback_survive_until_next_quiz() {
    QuizFixture fx(values_for_positions({16}));
    fx.startQuiz(1);
    enter(fx, u" 9"_qs);
    QuizFixture::click(fx.quizButton(u"Command1"_qs));
    fx.startQuiz(1);
    QCOMPARE(fx.box(u"Text8"_qs)->text(), u" 9"_qs);
    QCOMPARE(fx.label(u"Label5"_qs)->text(), u"正解は 150"_qs);
    enter(fx, u"150"_qs);
    QuizFixture::click(fx.quizButton(u"Command3"_qs));
    QVERIFY(!fx.label(u"Label5"_qs)->isVisible());
}

void TestQuizCycle::whole_quiz_ends_program() {
    QuizFixture fx(values_for_positions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    fx.startQuiz(3);
    const QStringList right = {u"3"_qs,   u"2.9"_qs, u"2.8"_qs, u"0"_qs,   u"2.6"_qs,
                               u"2.5"_qs, u"2.4"_qs, u"2.3"_qs, u"2.2"_qs, u"2.1"_qs};
    for (int q = 0; q < 10; ++q) {
        QCOMPARE(fx.model().q_no(), q);
        enter(fx, right[q]);
        if (q < 9) {
            QuizFixture::click(fx.quizButton(u"Command3"_qs));
            QCOMPARE(fx.rt.ends, 0);
        }
    }
    QStringList expected(10, u"○"_qs);
    expected[3] = u"×"_qs;
    QCOMPARE(marks(fx), expected);
    QCOMPARE(fx.box(u"Text7"_qs)->text(), u"90"_qs);
    QuizFixture::click(fx.quizButton(u"Command3"_qs));
    QCOMPARE(fx.rt.ends, 1);
    QCOMPARE(fx.model().q_no(), 10);
    QVERIFY(!fx.form().isVisible());
    QVERIFY(!fx.program.menu().isVisible());
}

// 終　了 in the middle of a sweep, then 終わり on the menu while that sweep still waits in its
// pause: the program ends, and the sweep neither pauses nor draws again.
void TestQuizCycle::end_inside_a_pause_stops_everything() {
    QuizFixture fx(values_for_positions({1}));
    int pauses = 0;
    fx.rt.pause->hook = [&] {
        if (++pauses != 3) return;
        QuizFixture::click(fx.quizButton(u"Command1"_qs));
        QuizFixture::click(fx.menuButton(u"Command4"_qs));
    };
    fx.startQuiz(1);
    QCOMPARE(fx.rt.ends, 1);
    QCOMPARE(pauses, 3);
    QVERIFY(!fx.program.menu().isVisible());
    QVERIFY(!fx.form().isVisible());
    QCOMPARE(fx.form().phase(), Phase::Idle);
}

// The desktop handing the focus back to the quiz window is no quiz start: marks, score and
// needle stay as they are.
void TestQuizCycle::focus_back_from_another_program_starts_nothing() {
    QuizFixture fx(values_for_positions({16, 3}));
    fx.startQuiz(1);
    enter(fx, u"150"_qs);
    const QImage before = fx.form().surface().copy();
    const int pauses = fx.rt.pause->count;
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&fx.form(), &deactivate);
    QCoreApplication::sendEvent(&fx.form(), &activate);
    fx.form().activateWindow();
    QCoreApplication::processEvents();
    QCOMPARE(fx.rt.pause->count, pauses);
    QCOMPARE(fx.form().surface(), before);
    QCOMPARE(marks(fx).first(), u"○"_qs);
    QCOMPARE(fx.form().score(), 10);
}

void TestQuizCycle::restarts_inside_sweeps_do_not_nest_data() {
    QTest::addColumn<Phase>("during");
    QTest::addColumn<int>("restarts_asked");
    // The ASan build overflowed its stack after about 3200 such pairs during sweeps.
    QTest::newRow("sweep up") << Phase::SweepingUp << 2000;
    QTest::newRow("hold") << Phase::Holding << 200;
    QTest::newRow("sweep back") << Phase::SweepingBack << 200;
}

// 終　了 and a range button in the middle of a sweep or of the hold, thousands of times over: each
// new quiz starts once the pauses of the quiz that was left have returned, so the pauses never
// stand more than one deep however often the pupil starts again (they used to nest until the
// stack ran out), and the last quiz is as sound as the first.
void TestQuizCycle::restarts_inside_sweeps_do_not_nest() {
    QFETCH(Phase, during);
    QFETCH(int, restarts_asked);
    const int kRestarts = restarts_asked;
    QuizFixture fx(values_for_positions({12}));
    // Thousands of quiz starts: the windows behave as shown but are not painted on the screen,
    // which would take half the time.
    fx.program.menu().hide();
    fx.program.menu().setAttribute(Qt::WA_DontShowOnScreen);
    fx.program.menu().show();
    fx.form().setAttribute(Qt::WA_DontShowOnScreen);
    int restarts = 0;
    int deepest = 0;
    unsigned restarted_from = 0;
    fx.rt.pause->hook = [&] {
        deepest = std::max(deepest, fx.rt.runtime->pausing());
        if (restarts == kRestarts || fx.form().phase() != during) return;
        if (fx.model().serial() == restarted_from) return;  // one restart per quiz
        restarted_from = fx.model().serial();
        ++restarts;
        // Each click handled in the pause, the range button's too, as a desktop may deliver two
        // quick clicks before the pause looks at its end again.
        QuizFixture::click(fx.quizButton(u"Command1"_qs));
        QuizFixture::click(
            fx.menuButton(u"Command1_"_qs + QString::number(restarts % quiz::kRangeCount)));
    };
    fx.startQuiz(1);
    for (int i = 0; restarts < kRestarts && i < 10 * kRestarts; ++i) {
        if (during == Phase::Holding) enter(fx, u" 1"_qs);
        if (during == Phase::SweepingBack) enter(fx, u" 1 2 0"_qs);
        QCoreApplication::processEvents();
    }
    QCOMPARE(restarts, kRestarts);
    QCOMPARE(deepest, 1);
    QCoreApplication::processEvents();
    if (during != Phase::SweepingUp) enter(fx, u" 1"_qs);  // the last quiz goes on as any quiz
    QCOMPARE(fx.model().range_no(), 1 + kRestarts % quiz::kRangeCount);
    QCOMPARE(fx.model().q_no(), 0);
    QVERIFY(fx.form().isVisible());
    const int needle = probe_.needle(fx.form().surface());
    QCOMPARE(needle, during == Phase::SweepingUp ? 12 : meter::kZero);
}

void TestQuizCycle::space_stays_in_the_quiz_data() {
    QTest::addColumn<QString>("moment");
    QTest::newRow("first sweep") << "first sweep";
    QTest::newRow("awaiting the entry") << "awaiting entry";
    QTest::newRow("after 入　　力") << "after enter";
    QTest::newRow("sweep after 次") << "sweep after next";
    QTest::newRow("after 終　了 was clicked, in the next quiz") << "next quiz";
}

// Space goes to the button or box with the focus. The entry box has it at every quiz start, and
// gets it back from 入　　力 and 次 when they are disabled in its hands; there a blank is
// harmless. On 終　了 Space would leave the quiz, on the point key type a point.
void TestQuizCycle::space_stays_in_the_quiz() {
    QFETCH(QString, moment);
    QuizFixture fx(values_for_positions({16, 20}));
    QWidget* pressed_on = nullptr;
    const auto space = [&] {
        pressed_on = fx.form().focusWidget();
        QVERIFY(pressed_on);
        QTest::keyClick(pressed_on, Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    const bool in_sweep = moment == u"first sweep"_qs || moment == u"sweep after next"_qs;
    fx.rt.pause->hook = [&] {
        if (in_sweep && !pressed_on && fx.form().phase() == Phase::SweepingUp &&
            (moment == u"first sweep"_qs || fx.model().q_no() == 1)) {
            space();
        }
    };
    fx.startQuiz(1);
    if (moment == u"next quiz"_qs) {
        QuizFixture::click(fx.quizButton(u"Command1"_qs));
        fx.startQuiz(2);
    }
    if (moment != u"first sweep"_qs && moment != u"awaiting entry"_qs &&
        moment != u"next quiz"_qs) {
        enter(fx, u"150"_qs);
    }
    if (moment == u"sweep after next"_qs) QuizFixture::click(fx.quizButton(u"Command3"_qs));
    if (!in_sweep) space();

    QVERIFY(pressed_on);
    QCOMPARE(pressed_on, fx.box(u"Text8"_qs));
    QVERIFY(fx.form().isVisible());
    QVERIFY(!fx.program.menu().isVisible());
    QVERIFY(!fx.box(u"Text8"_qs)->text().contains(u'.'));
    QVERIFY(fx.form().phase() != Phase::Idle);
}

QTEST_MAIN(TestQuizCycle)
#include "tst_quiz_cycle.moc"
