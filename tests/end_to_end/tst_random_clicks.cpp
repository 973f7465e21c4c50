#include <QInputMethodEvent>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "lesson/keypad.h"
#include "meter_probe.h"
#include "needle_probe.h"
#include "practice_fixture.h"
#include "quiz_fixture.h"

using Phase = quiz::QuizWindow::Phase;

// Thousands of random clicks and key presses on whatever window shows, also in the middle of
// sweeps and of the hold, with the quiz and the practice checked after every one of them. A
// failure names its seed; RANDOM_CLICKS_SEED=n replays that seed alone.
class TestRandomClicks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void quiz_stays_sound_data();
    void quiz_stays_sound();
    void practice_stays_sound_data();
    void practice_stays_sound();

private:
    NeedleProbe probe_;
};

namespace {

constexpr int kEvents = 2500;
constexpr int kMaxNesting = 3;  // clicks inside a sweep inside a sweep inside a sweep
const QString kTyped = u"0123456789. +-eEVx"_qs;

// The events of one seed, some of them run inside the pauses of others, with the rules checked
// after each; a program that has ended is started afresh.
class Monkey {
public:
    explicit Monkey(unsigned seed) : rng_(seed), seed_(seed) {}
    virtual ~Monkey() = default;

    // Runs the events; returns the first broken rule, or an empty text.
    QString run() {
        restart();
        for (step_ = 0; step_ < kEvents && failure_.isEmpty(); ++step_) {
            if (ended()) restart();
            act();
            if (failure_.isEmpty()) check(true);
        }
        return failure_;
    }

protected:
    // A fresh program whose pauses call during_pause().
    virtual void restart() = 0;
    virtual bool ended() const = 0;
    virtual void act() = 0;
    // `resting`: no handler is running, so no sweep or hold can be under way.
    virtual void check(bool resting) = 0;

    void during_pause() {
        for (int i = 0; i < burst_; ++i) {
            if (depth_ >= kMaxNesting || !failure_.isEmpty() || ended()) return;
            if (rng_() % 4 != 0) return;
            ++depth_;
            deepest_ = std::max(deepest_, depth_);
            act();
            if (failure_.isEmpty()) check(false);
            --depth_;
        }
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    void fail(const QString& what) {
        if (failure_.isEmpty()) {
            failure_ = QString("seed %1, event %2 (nesting %3): %4")
                           .arg(seed_)
                           .arg(step_)
                           .arg(depth_)
                           .arg(what);
        }
    }

    std::mt19937 rng_;
    // Events one pause may see, one after another: a pupil clicks twice in its tenth of a second.
    int burst_ = 1;
    int deepest_ = 0;

private:
    unsigned seed_;
    int step_ = 0;
    int depth_ = 0;
    QString failure_;
};

class QuizMonkey : public Monkey {
public:
    QuizMonkey(unsigned seed, const NeedleProbe& probe) : Monkey(seed), probe_(probe) {}

private:
    void restart() override {
        std::vector<float> values;
        for (int i = 0; i < 64; ++i) values.push_back(value_for_position(1 + int(rng_() % 29)));
        fx_ = std::make_unique<QuizFixture>(values);
        fx_->rt.pause->hook = [this] { during_pause(); };
    }

    bool ended() const override { return fx_->rt.runtime->ended(); }

    void act() override {
        quiz::QuizWindow* form = fx_->program.quizWindowIfCreated();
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

    void check(bool resting) override {
        if (ended()) return;
        quiz::QuizWindow* form = fx_->program.quizWindowIfCreated();
        const bool menu_shown = fx_->program.menu().isVisible();
        const bool quiz_shown = form && form->isVisible();
        if (menu_shown == quiz_shown) return fail(u"not exactly one window shows"_qs);
        if (!form) return;

        const quiz::QuizModel& m = fx_->model();
        const Phase phase = form->phase();
        int circles = 0;
        for (int i = 0; i < lesson::kQuestions; ++i) {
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

    const NeedleProbe& probe_;
    std::unique_ptr<QuizFixture> fx_;
};

const QString kMarks[] = {QString(), u"○"_qs, u"△"_qs, u"×"_qs};  // by lesson::Mark
// Scripted voltages for this many questions, enough for many rounds before they repeat.
constexpr int kScriptedQuestions = 200;

// The practice as --practice opens it, on the instrument --instrument chooses, where 終　了 ends
// the program, and with it the run of events until the next program starts.
class PracticeMonkey : public Monkey {
public:
    // A second click in the same pause can start a sweep of the next round, もう一度 and then a
    // terminal, while the pause of the last round's sweep still waits.
    PracticeMonkey(unsigned seed, const meter::Instrument& instrument)
        : Monkey(seed), instrument_(instrument) {
        burst_ = 2;
    }

    // What the run never came to of what the rules speak about, so that a run too short or too
    // timid to break them cannot pass for one that kept them.
    QString missed() const {
        QStringList missed;
        for (int r = 1; r <= meter::kTerminalCount; ++r) {
            if (!best_seen_[static_cast<std::size_t>(r)]) {
                missed << u"a question best read on range %1"_qs.arg(r);
            }
        }
        for (const lesson::Mark m :
             {lesson::Mark::Right, lesson::Mark::Fair, lesson::Mark::Wrong}) {
            if (!marked_[static_cast<std::size_t>(m)]) {
                missed << u"an entry marked %1"_qs.arg(kMarks[static_cast<int>(m)]);
            }
        }
        if (!overflow_seen_) missed << u"a needle off the scale"_qs;
        if (!summary_seen_) missed << u"a round's summary"_qs;
        if (!end_seen_) missed << u"an end"_qs;
        if (!switched_) missed << u"a change of instrument"_qs;
        // One sweep at a time: only a new round's sweep can start inside the pause of another.
        if (deepest_ == 0) missed << u"an event during a sweep"_qs;
        return missed.join(u", "_qs);
    }

private:
    using Phase = practice::PracticeModel::Phase;

    void restart() override {
        // Each question takes two numbers: the first picks the best terminal, a third of the time
        // each; the second the voltage in its interval, now and then its lowest or full scale.
        std::vector<float> values;
        for (int q = 0; q < kScriptedQuestions; ++q) {
            values.push_back(uniform());
            const int where = pick(8);
            values.push_back(where == 0   ? 0.0f
                             : where == 1 ? std::nextafter(1.0f, 0.0f)
                                          : uniform());
        }
        fx_ = std::make_unique<PracticeFixture>(PracticeFixture::Scripted{std::move(values)},
                                                instrument_);
        fx_->rt.pause->hook = [this] {
            sweep_paused();
            during_pause();
        };
        serial_ = fx_->model().serial();
        given_.fill(QString());
    }

    // Only sweeps pause in this window, and one round has one sweep at a time: a click during a
    // sweep turns it rather than starting another. So a pause may wait inside another one only
    // when a new round has begun meanwhile.
    void sweep_paused() {
        const auto level = static_cast<std::size_t>(fx_->rt.runtime->pausing());
        const unsigned round = fx_->model().serial();
        rounds_paused_.resize(level);
        rounds_paused_[level - 1] = round;
        if (level > 1 && round == rounds_paused_[level - 2]) {
            fail(u"a second sweep started over the first"_qs);
        }
    }

    float uniform() { return std::ldexp(static_cast<float>(rng_() >> 8), -24); }

    bool ended() const override { return fx_->rt.runtime->ended(); }

    QLineEdit* entry() { return fx_->control<QLineEdit>(u"Text8"_qs); }
    QAbstractButton* key(int k) {
        return fx_->control<QAbstractButton>(u"Command2_"_qs + QString::number(k));
    }

    void act() override {
        const int roll = pick(1000);
        if (roll < 170) {
            fx_->click(u"Terminal_"_qs + QString::number(pick(meter::kTerminalCount)));
        } else if (roll < 250) {
            QWidget* at = pick(2) ? static_cast<QWidget*>(entry()) : key(pick(12));
            at->setFocus();
            QTest::keyClick(at, pick(2) ? Qt::Key_Up : Qt::Key_Down);
            QCoreApplication::processEvents();
        } else if (roll < 500) {
            PracticeFixture::click(key(pick(12)));
        } else if (roll < 590) {
            fx_->click(u"Command4"_qs);
        } else if (roll < 640) {
            entry()->setFocus();
            QTest::keyClick(entry(), Qt::Key_Return);
            QCoreApplication::processEvents();
        } else if (roll < 660) {
            QTest::mouseDClick(fx_->control(u"Command4"_qs), Qt::LeftButton);
            QCoreApplication::processEvents();
        } else if (roll < 780) {
            fx_->click(u"Command3"_qs);
        } else if (roll < 820) {
            fx_->click(u"Again"_qs);  // does nothing until the summary shows it
        } else if (roll < 870) {
            typeReading();
        } else if (roll < 995) {
            typeAnything();
        } else if (roll < 998) {
            // Now and then the same instrument again, which changes nothing.
            const auto* before = &fx_->model().instrument();
            fx_->click(u"Instrument_"_qs + QString::number(pick(2)));
            if (&fx_->model().instrument() != before) switched_ = true;
        } else if (roll < 999) {
            fx_->click(u"Command1"_qs);
        } else {
            fx_->window().close();  // through the frame
        }
    }

    // A pupil who reads the needle right, on the terminal connected or the best one.
    void typeReading() {
        const practice::PracticeModel& m = fx_->model();
        const int terminal = m.connected() != 0 && !m.over()
                                 ? m.connected()
                                 : reading::best_terminal(m.instrument(), m.quantity());
        PracticeFixture::click(key(lesson::keypad::kClear));
        entry()->setFocus();
        QTest::keyClicks(
            entry(), reading::format_reading(
                         m.instrument(), reading::in_unit(m.instrument(), m.quantity(), terminal),
                         terminal));
    }

    void typeAnything() {
        static const QString typed = u"0123456789.. +-eEVvx,"_qs;
        QString text;
        for (int i = pick(4); i >= 0; --i) text += typed[pick(typed.size())];
        const int where = pick(8);
        if (where == 0) {
            // The marks are the window's to write.
            QLineEdit* box = fx_->control<QLineEdit>(u"Text4_"_qs + QString::number(pick(10)));
            box->setFocus();
            QTest::keyClicks(box, text);
        } else if (where == 1) {
            // Full-width digits, as a Japanese input method commits them.
            static const QString wide = u"０１２３４５６７８９．"_qs;
            QString committed;
            for (int i = pick(4); i >= 0; --i) committed += wide[pick(wide.size())];
            entry()->setFocus();
            QInputMethodEvent commit;
            commit.setCommitString(committed);
            QCoreApplication::sendEvent(entry(), &commit);
        } else {
            entry()->setFocus();
            QTest::keyClicks(entry(), text);
        }
    }

    void check(bool resting) override {
        practice::PracticeWindow& w = fx_->window();
        if (ended()) {
            if (w.isVisible()) return fail(u"the window shows after the end"_qs);
            end_seen_ = true;
            return;
        }
        if (!w.isVisible()) return fail(u"the window hid while the practice went on"_qs);
        const practice::PracticeModel& m = fx_->model();
        const Phase phase = m.phase();
        if (phase == Phase::Idle) return fail(u"no round under way in the window shown"_qs);
        if (phase == Phase::Question) {
            best_seen_[static_cast<std::size_t>(
                reading::best_terminal(m.instrument(), m.quantity()))] = true;
        }
        if (m.over() && m.settled()) overflow_seen_ = true;

        const meter::SweptNeedle* needle = w.needle();
        if (!needle || !needle->shown()) return fail(u"no needle on the dial"_qs);
        const QString dial = meter_probe_.compare(w.meter(), m, needle->position(), w.litTicks());
        if (!dial.isEmpty()) return fail(dial);
        if (resting) {
            // After the last question the terminal is taken away, and the needle goes home.
            const double home =
                phase == Phase::Over ? m.instrument().zero_position : m.target_position();
            if (needle->position() != home) {
                return fail(
                    u"the needle rests at %1, not at %2"_qs.arg(needle->position()).arg(home));
            }
            if (phase != Phase::Over && !m.settled()) {
                return fail(u"a sweep outlived its handler"_qs);
            }
        }

        if (fx_->control(u"Command4"_qs)->isEnabled() != m.may_enter()) {
            return fail(u"入　　力 enabled is not whether an entry may be marked"_qs);
        }
        if (fx_->control(u"Command3"_qs)->isEnabled() != (phase == Phase::Entered)) {
            return fail(u"次 enabled outside the marked question, or not in it"_qs);
        }
        if (fx_->control(u"Again"_qs)->isVisibleTo(&w) != (phase == Phase::Over)) {
            return fail(u"もう一度 shown outside the summary, or not in it"_qs);
        }
        for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
            const QString name = u"Terminal_"_qs + QString::number(slot);
            if (fx_->control<QAbstractButton>(name)->isEnabled() != (phase == Phase::Question)) {
                return fail(u"a terminal takes clicks outside a question, or not in one"_qs);
            }
        }

        // A mark stands until the round is over; a new round starts with none.
        if (m.serial() != serial_) {
            serial_ = m.serial();
            given_.fill(QString());
        }
        std::array<int, std::size(kMarks)> boxes{};
        for (int q = 0; q < lesson::kQuestions; ++q) {
            const QString text = fx_->mark(q);
            const auto* found = std::find(std::begin(kMarks), std::end(kMarks), text);
            if (found == std::end(kMarks)) return fail(u"box %1 shows %2"_qs.arg(q).arg(text));
            const auto k = static_cast<std::size_t>(q);
            if (!given_[k].isEmpty() && text != given_[k]) {
                return fail(u"question %1 marked %2, then %3"_qs.arg(q).arg(given_[k], text));
            }
            given_[k] = text;
            const auto kind = static_cast<std::size_t>(found - std::begin(kMarks));
            ++boxes[kind];
            if (kind != static_cast<std::size_t>(m.mark(q))) {
                return fail(u"box %1 shows %2, not the model's mark"_qs.arg(q).arg(text));
            }
            const bool marked = q < m.q_no() || (q == m.q_no() &&
                                                 (phase == Phase::Entered || phase == Phase::Over));
            if (marked == text.isEmpty()) {
                return fail(marked ? u"question %1 unmarked"_qs.arg(q)
                                   : u"question %1 marked before its entry"_qs.arg(q));
            }
        }
        if (phase == Phase::Over && boxes[0] != 0) return fail(u"a summary with a box empty"_qs);

        std::vector<int> lit;
        if (phase == Phase::Entered) {
            const lesson::Mark mark = m.mark(m.q_no());
            marked_[static_cast<std::size_t>(mark)] = true;
            if (mark != lesson::Mark::Right) {
                const reading::WorkedReading worked =
                    reading::work_reading(m.instrument(), m.quantity(), m.connected());
                lit.push_back(worked.lower_tick);
                if (worked.upper_tick != worked.lower_tick) lit.push_back(worked.upper_tick);
            }
        }
        const auto shown = w.litTicks();
        if (!std::equal(shown.begin(), shown.end(), lit.begin(), lit.end())) {
            return fail(u"the lit ticks are not the worked reading's"_qs);
        }

        if (phase != Phase::Over) return;
        summary_seen_ = true;
        const practice::PracticeModel::Summary s = m.summary();
        const auto count = [&](lesson::Mark mark) { return boxes[static_cast<std::size_t>(mark)]; };
        if (s.right + s.fair + s.wrong != lesson::kQuestions) {
            return fail(u"a summary of %1 questions"_qs.arg(s.right + s.fair + s.wrong));
        }
        if (s.right != count(lesson::Mark::Right) || s.fair != count(lesson::Mark::Fair) ||
            s.wrong != count(lesson::Mark::Wrong)) {
            return fail(u"the summary's counts are not the boxes'"_qs);
        }
        const QString counts = u"○ %1問　△ %2問　× %3問"_qs.arg(count(lesson::Mark::Right))
                                   .arg(count(lesson::Mark::Fair))
                                   .arg(count(lesson::Mark::Wrong));
        if (!fx_->text(u"Summary"_qs).contains(counts)) {
            return fail(u"the summary shows %1"_qs.arg(fx_->text(u"Summary"_qs)));
        }
    }

    std::unique_ptr<PracticeFixture> fx_;
    MeterProbe meter_probe_;
    std::vector<unsigned> rounds_paused_;              // by the level of the pauses waiting
    unsigned serial_ = 0;                              // of the round whose marks are given_
    std::array<QString, lesson::kQuestions> given_{};  // the marks shown so far in that round
    std::array<bool, meter::kTerminalCount + 1> best_seen_{};
    std::array<bool, std::size(kMarks)> marked_{};
    const meter::Instrument& instrument_;  // of each program started
    bool overflow_seen_ = false;
    bool switched_ = false;
    bool summary_seen_ = false;
    bool end_seen_ = false;
};

void add_seed_rows() {
    QTest::addColumn<unsigned>("seed");
    bool ok = false;
    const unsigned replay = qEnvironmentVariableIntValue("RANDOM_CLICKS_SEED", &ok);
    for (unsigned seed : ok ? QList<unsigned>{replay} : QList<unsigned>{1, 2, 3, 4}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

}  // namespace

void TestRandomClicks::quiz_stays_sound_data() { add_seed_rows(); }

void TestRandomClicks::quiz_stays_sound() {
    QFETCH(unsigned, seed);
    QuizMonkey monkey(seed, probe_);
    const QString failure = monkey.run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Programs started on the voltmeter, and on the ammeter: the instrument changes under the clicks
// either way. A seed to replay runs on both.
void TestRandomClicks::practice_stays_sound_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<const meter::Instrument*>("instrument");
    bool ok = false;
    const unsigned replay = qEnvironmentVariableIntValue("RANDOM_CLICKS_SEED", &ok);
    const QList<unsigned> voltmeter = ok ? QList<unsigned>{replay} : QList<unsigned>{1, 2, 3, 4};
    for (unsigned seed : voltmeter) QTest::addRow("seed %u", seed) << seed << &meter::kVoltmeter;
    const unsigned ammeter = ok ? replay : 5;
    QTest::addRow("seed %u on the ammeter", ammeter) << ammeter << &meter::kAmmeter;
}

void TestRandomClicks::practice_stays_sound() {
    QFETCH(unsigned, seed);
    QFETCH(const meter::Instrument*, instrument);
    PracticeMonkey monkey(seed, *instrument);
    const QString failure = monkey.run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString missed = monkey.missed();
    QVERIFY2(missed.isEmpty(), qPrintable(u"seed %1 never came to %2"_qs.arg(seed).arg(missed)));
}

QTEST_MAIN(TestRandomClicks)
#include "tst_random_clicks.moc"
