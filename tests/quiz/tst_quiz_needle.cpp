#include <QTest>
#include <limits>

#include "meter/target.h"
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
    void scripted_draws_data();
    void scripted_draws();
    void clock_seeded_draws_cover_1_to_29();
    void each_draw_reseeds();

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

void TestQuizNeedle::scripted_draws_data() {
    QTest::addColumn<std::vector<float>>("values");
    QTest::addColumn<int>("target");
    QTest::newRow("zero is drawn again") << std::vector<float>{0.0f, 0.02f, 7.5f / 30} << 7;
    QTest::newRow("just below 1/30 gives 0") << std::vector<float>{0.0333f, 0.5f} << 15;
    QTest::newRow("1/30 gives 1") << std::vector<float>{1.0f / 30} << 1;
    QTest::newRow("largest value below 1 gives 29")
        << std::vector<float>{1.0f - std::numeric_limits<float>::epsilon() / 2} << 29;
}

void TestQuizNeedle::scripted_draws() {
    QFETCH(std::vector<float>, values);
    QFETCH(int, target);
    platform::ScriptedRandom random(values);
    QCOMPARE(meter::draw_target(random), target);
}

void TestQuizNeedle::clock_seeded_draws_cover_1_to_29() {
    platform::ClockRandom random;
    std::array<int, 32> count{};
    constexpr int kDraws = 100'000;
    for (int i = 0; i < kDraws; ++i) {
        const int t = meter::draw_target(random);
        QVERIFY2(t >= 1 && t <= 29, qPrintable(QString::number(t)));
        ++count[t];
    }
    // Uniform within a margin far beyond chance: about 3448 each, a standard deviation of 58.
    for (int t = 1; t <= 29; ++t) {
        QVERIFY2(count[t] > kDraws / 29 * 0.85 && count[t] < kDraws / 29 * 1.15,
                 qPrintable(QString("%1 drawn %2 times").arg(t).arg(count[t])));
    }
}

void TestQuizNeedle::each_draw_reseeds() {
    struct Counting : platform::ScriptedRandom {
        using ScriptedRandom::ScriptedRandom;
        int seeds = 0;
        void randomize() override { ++seeds; }
    } random({0.0f, 0.5f});
    meter::draw_target(random);
    meter::draw_target(random);
    QCOMPARE(random.seeds, 2);
}

QTEST_MAIN(TestQuizNeedle)
#include "tst_quiz_needle.moc"
