#include <QTest>
#include <random>

#include "needle_probe.h"
#include "quiz_fixture.h"

using Phase = quiz::Form2::Phase;

// Thousands of random clicks and key presses on whatever window shows, also in the middle of
// sweeps and of the hold, with the quiz checked after every one of them. A failure names its
// seed; RANDOM_CLICKS_SEED=n replays that seed alone.
class TestRandomClicks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void quiz_stays_sound_data();
    void quiz_stays_sound();

private:
    NeedleProbe probe_;
};

namespace {

constexpr int kEvents = 2500;
constexpr int kMaxNesting = 3;  // clicks inside a sweep inside a sweep inside a sweep
const QString kTyped = u"0123456789. +-eEVx"_qs;

class Monkey {
public:
    Monkey(unsigned seed, const NeedleProbe& probe) : seed_(seed), rng_(seed), probe_(probe) {
        restart();
    }

    // Runs the events; returns the first broken rule, or an empty text.
    QString run() {
        for (step_ = 0; step_ < kEvents && failure_.isEmpty(); ++step_) {
            if (fx_->rt.runtime->ended()) restart();
            act();
            check(true);
        }
        return failure_;
    }

private:
    void restart() {
        std::vector<float> values;
        for (int i = 0; i < 64; ++i) values.push_back(value_for_position(1 + int(rng_() % 29)));
        fx_ = std::make_unique<QuizFixture>(values);
        fx_->rt.pause->hook = [this] { during_pause(); };
    }

    void during_pause() {
        if (depth_ >= kMaxNesting || !failure_.isEmpty() || fx_->rt.runtime->ended()) return;
        if (rng_() % 4 != 0) return;
        ++depth_;
        act();
        check(false);
        --depth_;
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    void act() {
        quiz::Form2* form = fx_->program.form2IfCreated();
        if (!form || !form->isVisible()) {
            // The menu: a range button; never 終わり, which would end the run.
            if (fx_->program.menu().isVisible()) {
                QuizFixture::click(fx_->menuButton(u"Command1_"_qs + QString::number(pick(3))));
            }
            return;
        }
        const int roll = pick(100);
        if (roll < 40) {
            QuizFixture::click(fx_->quizButton(u"Command2_"_qs + QString::number(pick(12))));
        } else if (roll < 55) {
            QuizFixture::click(fx_->quizButton(u"Command4"_qs));
        } else if (roll < 70) {
            QuizFixture::click(fx_->quizButton(u"Command3"_qs));
        } else if (roll < 73) {
            QTest::mouseDClick(fx_->quizButton(u"Command4"_qs), Qt::LeftButton);
            QCoreApplication::processEvents();
        } else if (roll < 76) {
            QuizFixture::click(fx_->quizButton(u"Command1"_qs));
        } else if (roll < 77) {
            form->close();  // through the frame
        } else if (roll < 84) {
            QLineEdit* entry = fx_->box(u"Text8"_qs);
            entry->setFocus();
            QTest::keyClick(entry, Qt::Key_Return);
        } else {
            static const QString boxes[] = {u"Text8"_qs, u"Text6"_qs, u"Text2_3"_qs, u"Text1"_qs};
            QLineEdit* box = fx_->box(boxes[pick(4)]);
            QString text;
            for (int i = pick(4); i >= 0; --i) text += kTyped[pick(kTyped.size())];
            box->setFocus();
            QTest::keyClicks(box, text);
        }
    }

    void fail(const QString& what) {
        if (failure_.isEmpty()) {
            failure_ = QString("seed %1, event %2 (nesting %3): %4")
                           .arg(seed_)
                           .arg(step_)
                           .arg(depth_)
                           .arg(what);
        }
    }

    // `resting`: no handler is running, so no sweep or hold can be under way.
    void check(bool resting) {
        if (!failure_.isEmpty() || fx_->rt.runtime->ended()) return;
        quiz::Form2* form = fx_->program.form2IfCreated();
        const bool menu_shown = fx_->program.menu().isVisible();
        const bool quiz_shown = form && form->isVisible();
        if (menu_shown == quiz_shown) return fail(u"not exactly one window shows"_qs);
        if (!form) return;

        const quiz::QuizModel& m = fx_->model();
        const Phase phase = form->phase();
        int circles = 0;
        for (int i = 0; i < quiz::kQuestions; ++i) {
            const QString mark = fx_->box(u"Text4_"_qs + QString::number(i))->text();
            circles += mark == u"○"_qs;
            if (i > m.q_no() && !mark.isEmpty()) return fail(u"a mark beyond the question"_qs);
            if (phase == Phase::Idle) continue;
            if (i < m.q_no() && mark.isEmpty()) return fail(u"an earlier question unmarked"_qs);
            const bool entered = phase == Phase::Holding || phase == Phase::SweepingBack ||
                                 phase == Phase::AwaitingNext;
            if (i == m.q_no() && mark.isEmpty() == entered) {
                return fail(u"the current question's mark disagrees with its phase"_qs);
            }
        }
        if (form->score() != 10 * circles) return fail(u"score is not 10 per ○"_qs);
        const QString score_text = circles ? QString::number(form->score()) : QString();
        if (fx_->box(u"Text7"_qs)->text() != score_text) return fail(u"score box"_qs);

        if (resting && (phase == Phase::SweepingUp || phase == Phase::SweepingBack ||
                        phase == Phase::Holding)) {
            return fail(u"a sweep or hold outlived its handler"_qs);
        }
        if (!quiz_shown) {
            QImage black(form->surface().size(), QImage::Format_RGB32);
            black.fill(Qt::black);
            if (form->surface() != black) return fail(u"hidden window kept a drawing"_qs);
            return;
        }
        if (phase == Phase::Idle) return;  // its quiz start is on its way
        const int needle = probe_.needle(form->surface());
        if (needle < 1) return fail(u"not the clean dial with exactly one needle"_qs);
        if ((phase == Phase::AwaitingEntry || phase == Phase::Holding) && needle != m.target()) {
            return fail(u"needle away from the question"_qs);
        }
        if (phase == Phase::AwaitingNext && needle != meter::kZero) {
            return fail(u"needle not at zero after the entry"_qs);
        }
    }

    unsigned seed_;
    std::mt19937 rng_;
    const NeedleProbe& probe_;
    std::unique_ptr<QuizFixture> fx_;
    int step_ = 0;
    int depth_ = 0;
    QString failure_;
};

}  // namespace

void TestRandomClicks::quiz_stays_sound_data() {
    QTest::addColumn<unsigned>("seed");
    bool ok = false;
    const unsigned replay = qEnvironmentVariableIntValue("RANDOM_CLICKS_SEED", &ok);
    for (unsigned seed : ok ? QList<unsigned>{replay} : QList<unsigned>{1, 2, 3, 4}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void TestRandomClicks::quiz_stays_sound() {
    QFETCH(unsigned, seed);
    Monkey monkey(seed, probe_);
    const QString failure = monkey.run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TestRandomClicks)
#include "tst_random_clicks.moc"
