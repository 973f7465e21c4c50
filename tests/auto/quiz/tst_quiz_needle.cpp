#include <QTest>

#include "needle_probe.h"
#include "quiz_fixture.h"

// The needle's sweeps on the real quiz window: which needle stands at every pause, and what the
// dial looks like after any number of questions.
class TestQuizNeedle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void sweep_up_data();
    void sweep_up();
    void sweep_back_data();
    void sweep_back();
    void cycles_leave_one_needle_and_no_trace();
    void needle_stands_once_across_a_new_scale_data();
    void needle_stands_once_across_a_new_scale();

private:
    // Records the needle shown at every pause of the quiz window's surface.
    static void record(QuizFixture& fx, const NeedleProbe& probe, QList<int>& seen) {
        fx.rt.pause->hook = [&fx, &probe, &seen] { seen << probe.needle(fx.form().surface()); };
    }
    static QList<int> range(int from, int to) {  // inclusive, either direction
        QList<int> r;
        for (int p = from; from <= to ? p <= to : p >= to; from <= to ? ++p : --p) r << p;
        return r;
    }
    NeedleProbe probe_;
};

void TestQuizNeedle::sweep_up_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("to 29: zero and 30, one pause each") << 29 << QList<int>{31, 30};
    QTest::newRow("to 1: 31 down to 2, thirty pauses") << 1 << range(31, 2);
    QTest::newRow("to 16") << 16 << range(31, 17);
}

void TestQuizNeedle::sweep_up() {
    QFETCH(int, target);
    QFETCH(QList<int>, shown);
    QuizFixture fx(values_for_positions({target}));
    QList<int> seen;
    bool next_live_during_sweep = false;
    record(fx, probe_, seen);
    fx.rt.pause->hook = [&, inner = fx.rt.pause->hook] {
        inner();
        next_live_during_sweep |= fx.quizButton(u"Command3"_qs)->isEnabled();
    };
    fx.startQuiz(1);

    QCOMPARE(seen, shown);
    QCOMPARE(probe_.needle(fx.form().surface()), target);
    QCOMPARE(fx.model().target(), target);
    QVERIFY(fx.box(u"Text6"_qs)->text().isEmpty());
    QVERIFY(!next_live_during_sweep);
}

void TestQuizNeedle::sweep_back_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("from 29: 30 for one pause") << 29 << QList<int>{30};
    QTest::newRow("from 1: 2 up to 30, 29 pauses") << 1 << range(2, 30);
    QTest::newRow("from 16") << 16 << range(17, 30);
}

void TestQuizNeedle::sweep_back() {
    QFETCH(int, target);
    QFETCH(QList<int>, shown);
    QuizFixture fx(values_for_positions({target}));
    fx.startQuiz(1);
    QList<int> seen;
    record(fx, probe_, seen);
    fx.box(u"Text8"_qs)->setText(QString::number(310 - 10 * target));  // the right reading
    QuizFixture::click(fx.quizButton(u"Command4"_qs));

    QCOMPARE(seen, shown);
    QCOMPARE(probe_.needle(fx.form().surface()), meter::kZero);
}

// Up, back and next, question after question: one needle, where the phase says, and nothing of
// the needles before it, also where they crossed white ticks. Repeated and extreme positions
// included.
void TestQuizNeedle::cycles_leave_one_needle_and_no_trace() {
    QuizFixture fx(values_for_positions({1, 29, 29, 21, 2, 30 - 1, 11, 1, 28, 15}));
    fx.startQuiz(2);
    for (int q = 0; q < 10; ++q) {
        QCOMPARE(probe_.needle(fx.form().surface()), fx.model().target());
        QuizFixture::click(fx.quizButton(u"Command4"_qs));
        QCOMPARE(probe_.needle(fx.form().surface()), meter::kZero);
        if (q < 9) QuizFixture::click(fx.quizButton(u"Command3"_qs));
    }
}

void TestQuizNeedle::needle_stands_once_across_a_new_scale_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// The window made larger with the needle on the dial: the needle stands there once, as on a quiz
// played at that size from the start, and sweeps away and back by Xor without a trace.
void TestQuizNeedle::needle_stands_once_across_a_new_scale() {
    QFETCH(qreal, scale);
    const std::vector<float> values = values_for_positions({29, 21});
    QuizFixture changed(values);
    changed.startQuiz(2);
    changed.form().setZoom(scale);
    QuizFixture there(values);
    there.form().setZoom(scale);
    there.startQuiz(2);
    // One pixel of the surface for every pixel of the scaled layout on the screen.
    QCOMPARE(changed.form().surface().size(),
             (QSizeF(quiz::QuizLayout::kClientSize) * scale).toSize() * qApp->devicePixelRatio());
    QCOMPARE(changed.form().surface(), there.form().surface());

    for (QuizFixture* fx : {&changed, &there}) {
        QuizFixture::click(fx->quizButton(u"Command4"_qs));  // no entry: wrong, and back to zero
        QuizFixture::click(fx->quizButton(u"Command3"_qs));
    }
    QCOMPARE(changed.model().target(), 21);
    QCOMPARE(changed.form().surface(), there.form().surface());
    changed.form().setZoom(1);
    QCOMPARE(probe_.needle(changed.form().surface()), 21);
}

QTEST_MAIN(TestQuizNeedle)
#include "tst_quiz_needle.moc"
