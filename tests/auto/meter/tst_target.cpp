/*
 * Checks meter::draw_target against two kinds of random source. Scripted floats pin exact results:
 * the rows expect a value times 30, cut to a whole number, with 0 thrown away and the next value
 * taken. The clock source can only be judged by counting many draws, and a counting subclass of
 * the scripted source watches the reseeding.
 */
#include <QTest>
#include <array>
#include <limits>
#include <vector>

#include "meter/target.h"
#include "platform/random_source.h"

// The draw of a question's needle position: where the edges of a uniform draw lead, how evenly
// the clock's draws spread, and that every draw reseeds.
class TestTarget : public QObject {
    Q_OBJECT

private slots:
    void scripted_draws_data();
    void scripted_draws();
    void clock_seeded_draws_cover_1_to_29();
    void each_draw_reseeds();
};

void TestTarget::scripted_draws_data() {
    QTest::addColumn<std::vector<float>>("values");
    QTest::addColumn<int>("target");
    // 0.0 and 0.02 (0.6 after scaling) both cut to 0, so the third value decides: 7.5 cuts to 7.
    QTest::newRow("zero is drawn again") << std::vector<float>{0.0f, 0.02f, 7.5f / 30} << 7;
    QTest::newRow("just below 1/30 gives 0") << std::vector<float>{0.0333f, 0.5f} << 15;
    QTest::newRow("1/30 gives 1") << std::vector<float>{1.0f / 30} << 1;
    QTest::newRow("largest value below 1 gives 29")
        << std::vector<float>{1.0f - std::numeric_limits<float>::epsilon() / 2} << 29;
}

void TestTarget::scripted_draws() {
    QFETCH(std::vector<float>, values);
    QFETCH(int, target);
    platform::ScriptedRandom random(values);
    QCOMPARE(meter::draw_target(random), target);
}

void TestTarget::clock_seeded_draws_cover_1_to_29() {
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
        // The whole-number quotient is 3448, so counts from 2931 to 3965 pass, nearly nine
        // standard deviations either way.
        QVERIFY2(count[t] > kDraws / 29 * 0.85 && count[t] < kDraws / 29 * 1.15,
                 qPrintable(QString("%1 drawn %2 times").arg(t).arg(count[t])));
    }
}

void TestTarget::each_draw_reseeds() {
    struct Counting : platform::ScriptedRandom {
        using ScriptedRandom::ScriptedRandom;
        int seeds = 0;
        void randomize() override { ++seeds; }
    } random({0.0f, 0.5f});
    // This draw meets 0.0 and must go on to 0.5; a total of 2 therefore also shows that a repeat
    // within one draw does not reseed.
    meter::draw_target(random);
    meter::draw_target(random);
    QCOMPARE(random.seeds, 2);
}

QTEST_GUILESS_MAIN(TestTarget)
#include "tst_target.moc"
