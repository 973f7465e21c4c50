#include <QInputMethodEvent>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "lesson/keypad.h"
#include "marking/terminals.h"
#include "meter_probe.h"
#include "needle_probe.h"
#include "practice_fixture.h"
#include "quiz_fixture.h"
#include "wiring/wiring_program.h"
#include "wiring/wiring_window.h"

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
    void wiring_stays_sound_data();
    void wiring_stays_sound();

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
        for (step_ = 0; step_ < events_ && failure_.isEmpty(); ++step_) {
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
    int events_ = kEvents;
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
// Scripted numbers for this many questions, enough for many rounds before they repeat.
constexpr int kScriptedQuestions = 200;

// A meter window's round as its program opens it alone, on the instrument given, where 終　了
// ends the program, and with it the run of events until the next program starts. What every
// meter window shares is clicked and checked here; each activity adds its own.
class MeterMonkey : public Monkey {
public:
    // A second click in the same pause can start a sweep of the next round, もう一度 and then a
    // terminal, while the pause of the last round's sweep still waits.
    MeterMonkey(unsigned seed, const meter::Instrument& instrument)
        : Monkey(seed), instrument_(instrument) {
        burst_ = 2;
    }

    // What the run never came to of what the rules speak about, so that a run too short or too
    // timid to break them cannot pass for one that kept them.
    QString missed() const {
        QStringList missed = missedOwn();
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

protected:
    using Stage = meter_window::MeterRound::Stage;

    // The activity's program started afresh, its random numbers from `values`.
    virtual void startProgram(std::vector<float> values) = 0;
    virtual meter_window::MeterWindow& window() = 0;
    virtual const meter_window::MeterRound& round() = 0;
    virtual TestRuntime& runtime() = 0;
    // Out of a thousand events, how many are the activity's own, and one of them.
    virtual int ownShare() const { return 0; }
    virtual void actOwn() {}
    // The rules of the activity's own controls; empty when they hold.
    virtual QString checkOwn() { return {}; }
    virtual QStringList missedOwn() const { return {}; }
    // The numbers a program draws its questions from.
    virtual std::vector<float> scripted() = 0;

    float uniform() { return std::ldexp(static_cast<float>(rng_() >> 8), -24); }

    template <typename T = QWidget>
    T* control(const QString& name) {
        T* widget = window().findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void click(const QString& name) { click(control<QAbstractButton>(name)); }
    QLineEdit* entry() { return control<QLineEdit>(u"Text8"_qs); }
    QAbstractButton* key(int k) {
        return control<QAbstractButton>(u"Command2_"_qs + QString::number(k));
    }

private:
    void restart() override {
        startProgram(scripted());
        runtime().pause->hook = [this] {
            sweep_paused();
            during_pause();
        };
        serial_ = round().serial();
        given_.fill(QString());
    }

    // Only sweeps pause in these windows, and one round has one sweep at a time: a click during a
    // sweep turns it rather than starting another. So a pause may wait inside another one only
    // when a new round has begun meanwhile.
    void sweep_paused() {
        const auto level = static_cast<std::size_t>(runtime().runtime->pausing());
        const unsigned serial = round().serial();
        rounds_paused_.resize(level);
        rounds_paused_[level - 1] = serial;
        if (level > 1 && serial == rounds_paused_[level - 2]) {
            fail(u"a second sweep started over the first"_qs);
        }
    }

    bool ended() const override {
        return const_cast<MeterMonkey*>(this)->runtime().runtime->ended();
    }

    void act() override {
        if (ownShare() > 0 && pick(1000) < ownShare()) {
            actOwn();
            return;
        }
        const int roll = pick(1000);
        if (roll < 170) {
            click(u"Terminal_"_qs + QString::number(pick(meter::kTerminalCount)));
        } else if (roll < 250) {
            QWidget* at = pick(2) ? static_cast<QWidget*>(entry()) : key(pick(12));
            at->setFocus();
            QTest::keyClick(at, pick(2) ? Qt::Key_Up : Qt::Key_Down);
            QCoreApplication::processEvents();
        } else if (roll < 500) {
            click(key(pick(12)));
        } else if (roll < 590) {
            click(u"Command4"_qs);
        } else if (roll < 640) {
            entry()->setFocus();
            QTest::keyClick(entry(), Qt::Key_Return);
            QCoreApplication::processEvents();
        } else if (roll < 660) {
            QTest::mouseDClick(control(u"Command4"_qs), Qt::LeftButton);
            QCoreApplication::processEvents();
        } else if (roll < 780) {
            click(u"Command3"_qs);
        } else if (roll < 820) {
            click(u"Again"_qs);  // does nothing until the summary shows it
        } else if (roll < 870) {
            typeReading();
        } else if (roll < 995) {
            typeAnything();
        } else if (roll < 998) {
            // Now and then the same instrument again, which changes nothing.
            const auto* before = &round().instrument();
            click(u"Instrument_"_qs + QString::number(pick(2)));
            if (&round().instrument() != before) switched_ = true;
        } else if (roll < 999) {
            click(u"Command1"_qs);
        } else {
            window().close();  // through the frame
        }
    }

protected:
    // A pupil who reads the needle right, on the terminal connected or the best one.
    void typeReading() {
        const meter_window::MeterRound& m = round();
        const int terminal = m.connected() != 0 && !m.over()
                                 ? m.connected()
                                 : reading::best_terminal(m.instrument(), m.quantity());
        click(key(lesson::keypad::kClear));
        entry()->setFocus();
        QTest::keyClicks(
            entry(), reading::format_reading(
                         m.instrument(), reading::in_unit(m.instrument(), m.quantity(), terminal),
                         terminal));
    }

private:
    void typeAnything() {
        static const QString typed = u"0123456789.. +-eEVvx,"_qs;
        QString text;
        for (int i = pick(4); i >= 0; --i) text += typed[pick(typed.size())];
        const int where = pick(8);
        if (where == 0) {
            // The marks are the window's to write.
            QLineEdit* box = control<QLineEdit>(u"Text4_"_qs + QString::number(pick(10)));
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
        meter_window::MeterWindow& w = window();
        if (ended()) {
            if (w.isVisible()) return fail(u"the window shows after the end"_qs);
            end_seen_ = true;
            return;
        }
        if (!w.isVisible()) return fail(u"the window hid while the round went on"_qs);
        const meter_window::MeterRound& m = round();
        const Stage stage = m.stage();
        if (stage == Stage::Idle) return fail(u"no round under way in the window shown"_qs);
        if (m.over() && m.settled()) overflow_seen_ = true;

        const meter::SweptNeedle* needle = w.needle();
        if (!needle || !needle->shown()) return fail(u"no needle on the dial"_qs);
        const QString dial = meter_probe_.compare(w.meter(), m, needle->position(), w.litTicks());
        if (!dial.isEmpty()) return fail(dial);
        if (resting) {
            // After the last question the terminal is taken away, and the needle goes home; a
            // needle driven backwards stands against its back stop.
            const double home = needle->on_dial(stage == Stage::Over ? m.instrument().zero_position
                                                                     : m.target_position());
            if (needle->position() != home) {
                return fail(
                    u"the needle rests at %1, not at %2"_qs.arg(needle->position()).arg(home));
            }
            if (stage != Stage::Over && !m.settled()) {
                return fail(u"a sweep outlived its handler"_qs);
            }
        }

        if (control(u"Command4"_qs)->isEnabled() != m.may_enter()) {
            return fail(u"入　　力 enabled is not whether an entry may be marked"_qs);
        }
        if (control(u"Command3"_qs)->isEnabled() != (stage == Stage::Entered)) {
            return fail(u"次 enabled outside the marked question, or not in it"_qs);
        }
        if (control(u"Again"_qs)->isVisibleTo(&w) != (stage == Stage::Over)) {
            return fail(u"もう一度 shown outside the summary, or not in it"_qs);
        }
        for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
            const QString name = u"Terminal_"_qs + QString::number(slot);
            if (control<QAbstractButton>(name)->isEnabled() != m.may_connect()) {
                return fail(u"a terminal takes clicks where none may be connected, or not"_qs);
            }
        }
        if (const QString own = checkOwn(); !own.isEmpty()) return fail(own);

        // A mark stands until the round is over; a new round starts with none.
        if (m.serial() != serial_) {
            serial_ = m.serial();
            given_.fill(QString());
        }
        std::array<int, std::size(kMarks)> boxes{};
        for (int q = 0; q < lesson::kQuestions; ++q) {
            const QString text = control<QLineEdit>(u"Text4_"_qs + QString::number(q))->text();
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
                                                 (stage == Stage::Entered || stage == Stage::Over));
            if (marked == text.isEmpty()) {
                return fail(marked ? u"question %1 unmarked"_qs.arg(q)
                                   : u"question %1 marked before its entry"_qs.arg(q));
            }
        }
        if (stage == Stage::Over && boxes[0] != 0) return fail(u"a summary with a box empty"_qs);

        // The worked reading, and its ticks, follow the reading's mark, which is the question's
        // but where the question is marked for more than its reading.
        std::vector<int> lit;
        if (stage == Stage::Entered) {
            marked_[static_cast<std::size_t>(m.mark(m.q_no()))] = true;
            if (m.record(m.q_no()).reading != lesson::Mark::Right) {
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

        if (stage != Stage::Over) return;
        summary_seen_ = true;
        const meter_window::Tally s = meter_window::tally(m);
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
        if (!control<QLabel>(u"Summary"_qs)->text().contains(counts)) {
            return fail(u"the summary shows %1"_qs.arg(control<QLabel>(u"Summary"_qs)->text()));
        }
    }

    MeterProbe meter_probe_;
    std::vector<unsigned> rounds_paused_;              // by the level of the pauses waiting
    unsigned serial_ = 0;                              // of the round whose marks are given_
    std::array<QString, lesson::kQuestions> given_{};  // the marks shown so far in that round
    std::array<bool, std::size(kMarks)> marked_{};
    bool overflow_seen_ = false;
    bool switched_ = false;
    bool summary_seen_ = false;
    bool end_seen_ = false;

protected:
    const meter::Instrument& instrument_;  // of each program started
};

// The practice as --practice opens it.
class PracticeMonkey : public MeterMonkey {
public:
    using MeterMonkey::MeterMonkey;

private:
    // Each question takes two numbers: the first picks the best terminal, a third of the time
    // each; the second the voltage in its interval, now and then its lowest or full scale.
    std::vector<float> scripted() override {
        std::vector<float> values;
        for (int q = 0; q < kScriptedQuestions; ++q) {
            values.push_back(uniform());
            const int where = pick(8);
            values.push_back(where == 0   ? 0.0f
                             : where == 1 ? std::nextafter(1.0f, 0.0f)
                                          : uniform());
        }
        return values;
    }
    void startProgram(std::vector<float> values) override {
        fx_ = std::make_unique<PracticeFixture>(PracticeFixture::Scripted{std::move(values)},
                                                instrument_);
    }
    meter_window::MeterWindow& window() override { return fx_->window(); }
    const meter_window::MeterRound& round() override { return fx_->model(); }
    TestRuntime& runtime() override { return fx_->rt; }

    QString checkOwn() override {
        const practice::PracticeModel& m = fx_->model();
        if (m.phase() == practice::PracticeModel::Phase::Question) {
            best_seen_[static_cast<std::size_t>(
                reading::best_terminal(m.instrument(), m.quantity()))] = true;
        }
        return {};
    }
    QStringList missedOwn() const override {
        QStringList missed;
        for (int r = 1; r <= meter::kTerminalCount; ++r) {
            if (!best_seen_[static_cast<std::size_t>(r)]) {
                missed << u"a question best read on range %1"_qs.arg(r);
            }
        }
        return missed;
    }

    std::unique_ptr<PracticeFixture> fx_;
    std::array<bool, meter::kTerminalCount + 1> best_seen_{};
};

// The connection practice as --connect opens it, on circuits drawn as a round draws them. Its
// own events: clicks on the circuit (anywhere, or where a target is), on the switch and the
// screw, the page keys, and a pupil who puts the meter where the question asks, either way round.
class WiringMonkey : public MeterMonkey {
public:
    // A question takes more events here, to be wired before it is read.
    WiringMonkey(unsigned seed, const meter::Instrument& instrument)
        : MeterMonkey(seed, instrument) {
        events_ = 2 * kEvents;
    }

private:
    struct Program {
        TestRuntime rt;
        wiring::WiringProgram program;
        Program(std::vector<float> values, const meter::Instrument& instrument)
            : rt(std::move(values)),
              program(rt, instrument, wiring::WiringProgram::Leaving::EndsProgram) {
            program.start();
            QCoreApplication::processEvents();
        }
    };

    std::vector<float> scripted() override {
        std::vector<float> values;
        for (int i = 0; i < 40 * kScriptedQuestions; ++i) values.push_back(uniform());
        return values;
    }
    void startProgram(std::vector<float> values) override {
        fx_.reset();
        fx_ = std::make_unique<Program>(std::move(values), instrument_);
    }
    meter_window::MeterWindow& window() override { return fx_->program.window(); }
    const meter_window::MeterRound& round() override { return fx_->program.model(); }
    TestRuntime& runtime() override { return fx_->rt; }
    int ownShare() const override { return 450; }

    void at(QPointF point) {
        wiring::DiagramView& view = fx_->program.window().circuitView();
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.toWidget().map(point).toPoint());
        QCoreApplication::processEvents();
    }

    void actOwn() override {
        wiring::WiringWindow& w = fx_->program.window();
        const wiring::WiringModel& m = fx_->program.model();
        const int roll = pick(100);
        if (roll < 20) {
            playQuestion();
        } else if (roll < 30) {
            wireAsAsked(pick(2));
        } else if (roll < 45) {
            click(u"Switch"_qs);
        } else if (roll < 60) {
            // Where a target is: a point, a wire, an end of the meter.
            const auto targets = w.circuitView().findChildren<QAbstractButton*>();
            if (!targets.isEmpty()) click(targets[pick(static_cast<int>(targets.size()))]);
        } else if (roll < 68) {
            const QRectF box = circuit::kDiagramArea;
            at({box.left() + uniform() * box.width(), box.top() + uniform() * box.height()});
        } else if (roll < 78) {
            turnScrew(pick(2) ? -1 : +1);
        } else if (roll < 84) {
            // The arrows on the screw turn it; on the circuit they move its choice.
            QWidget* at = control(pick(2) ? u"Screw"_qs : u"Circuit"_qs);
            at->setFocus();
            QTest::keyClick(at, pick(2) ? Qt::Key_Up : Qt::Key_Down);
            QCoreApplication::processEvents();
        } else if (roll < 92) {
            QWidget* at = pick(2) ? static_cast<QWidget*>(entry()) : control(u"Circuit"_qs);
            at->setFocus();
            QTest::keyClick(at, pick(2) ? Qt::Key_PageUp : Qt::Key_PageDown);
            QCoreApplication::processEvents();
        } else {
            // The screw back to zero, as a careful pupil sets it before measuring.
            const int rest = m.rest_tenths();
            for (int i = 0; i < std::abs(rest); ++i) turnScrew(rest > 0 ? -1 : +1);
        }
    }

    // A click on the screw's left half (`direction` −1, down the scale) or its right half (+1).
    void turnScrew(int direction) {
        QWidget* screw = control(u"Screw"_qs);
        QTest::mouseClick(screw, Qt::LeftButton, {},
                          QPoint(direction < 0 ? 4 : screw->width() - 4, screw->height() / 2));
        QCoreApplication::processEvents();
    }

    // A careful pupil's question from where it stands: the needle set to zero, the meter put in
    // right on the largest terminal, the switch closed, the best terminal, the reading, 次.
    void playQuestion() {
        const wiring::WiringModel& m = fx_->program.model();
        using Phase = wiring::WiringModel::Phase;
        if (m.phase() == Phase::Closed) click(u"Switch"_qs);
        if (m.phase() != Phase::Placing) return;
        for (int rest = m.rest_tenths(); rest != 0; rest = m.rest_tenths()) {
            turnScrew(rest > 0 ? -1 : +1);
            if (m.rest_tenths() == rest) return;
        }
        wireAsAsked(0);
        const auto slot = [&](int range_no) {
            return u"Terminal_"_qs + QString::number(m.instrument().range(range_no).slot);
        };
        if (m.connected() != marking::largest_terminal(m.instrument()))
            click(slot(marking::largest_terminal(m.instrument())));
        click(u"Switch"_qs);
        if (m.phase() != Phase::Closed || m.result().outcome != circuit::Outcome::Right) return;
        // Now and then read on the largest terminal, though a smaller one would do: △.
        const int best = reading::best_terminal(m.instrument(), m.quantity());
        if (m.connected() != best && pick(3) != 0) click(slot(best));
        typeReading();
        click(u"Command4"_qs);
        click(u"Command3"_qs);
    }

    // The meter put where the question asks for it, by clicks, with `end` (0, the one toward the
    // source's + side, or 1) its + end.
    void wireAsAsked(int end) {
        const wiring::WiringModel& m = fx_->program.model();
        if (m.phase() != wiring::WiringModel::Phase::Placing) return;
        const circuit::Circuit& c = *fx_->program.window().circuitView().scene().circuit;
        const circuit::Element& part =
            c.elements.at(static_cast<std::size_t>(m.task().question.part));
        // A point clicked before, awaiting its second, is let go first.
        if (const auto first = m.first_point()) at(circuit::node_point(c, *first));
        if (m.task().question.quantity == circuit::Quantity::Voltage) {
            at(circuit::node_point(c, part.a));
            at(circuit::node_point(c, part.b));
        } else {
            for (int w : c.indices_of(circuit::ElementKind::Wire)) {
                if (c.elements.at(static_cast<std::size_t>(w)).b != part.a) continue;
                const auto path = circuit::wire_path(c, w);
                at((path[0] + path[1]) / 2);
                break;
            }
        }
        if (m.pending()) at(circuit::meter_ends(c, m.pending()->placement)[end]);
    }

    QString checkOwn() override {
        using Phase = wiring::WiringModel::Phase;
        const wiring::WiringModel& m = fx_->program.model();
        const bool placing = m.phase() == Phase::Placing;
        const bool closed = m.phase() == Phase::Closed;
        if (closed && m.result().outcome != circuit::Outcome::Right) miswired_seen_ = true;
        if (control(u"Switch"_qs)->isEnabled() != (placing || closed)) {
            return u"the switch takes clicks outside a question's wiring, or not in it"_qs;
        }
        if (control(u"Screw"_qs)->isEnabled() != placing) {
            return u"the screw turns with the switch closed, or not with it open"_qs;
        }
        const bool drawn = m.phase() != Phase::Over;
        if ((fx_->program.window().circuitView().scene().circuit != nullptr) != drawn) {
            return u"the circuit shown outside a question, or not in one"_qs;
        }
        return {};
    }
    QStringList missedOwn() const override {
        return miswired_seen_ ? QStringList() : QStringList{u"a meter connected wrong"_qs};
    }

    std::unique_ptr<Program> fx_;
    bool miswired_seen_ = false;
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

// The connection practice on both instruments: a seed to replay runs on both.
void TestRandomClicks::wiring_stays_sound_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<const meter::Instrument*>("instrument");
    bool ok = false;
    const unsigned replay = qEnvironmentVariableIntValue("RANDOM_CLICKS_SEED", &ok);
    for (unsigned seed : ok ? QList<unsigned>{replay} : QList<unsigned>{1, 2}) {
        QTest::addRow("seed %u", seed) << seed << &meter::kVoltmeter;
    }
    const unsigned ammeter = ok ? replay : 3;
    QTest::addRow("seed %u on the ammeter", ammeter) << ammeter << &meter::kAmmeter;
}

void TestRandomClicks::wiring_stays_sound() {
    QFETCH(unsigned, seed);
    QFETCH(const meter::Instrument*, instrument);
    WiringMonkey monkey(seed, *instrument);
    const QString failure = monkey.run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString missed = monkey.missed();
    QVERIFY2(missed.isEmpty(), qPrintable(u"seed %1 never came to %2"_qs.arg(seed).arg(missed)));
}

QTEST_MAIN(TestRandomClicks)
#include "tst_random_clicks.moc"
