/*
 * Drives the quiz model through its phases with a scripted random source, so each needle target is
 * known in advance and no window or timer is needed. A table test tries operations in the phases
 * and compares a full snapshot of the model before and after a refusal. Further tests check how
 * entries are judged on the three ranges, play a quiz from first question to last, and look at
 * what start, choose and leave reset or keep. The helper that brings a model into a given phase
 * uses the model's own operations, so a broken transition also shows up in the tests built on it.
 */
#include <QTest>
#include <functional>

#include "meter/range_table.h"
#include "meter/target.h"
#include "phase_table.h"
#include "platform/random_source.h"
#include "quiz/quiz_model.h"

using quiz::Mark;
using quiz::QuizModel;
using Phase = QuizModel::Phase;
using Advance = QuizModel::Advance;

// The quiz without a window: which operation each phase takes and where it leads, and what a
// whole quiz leaves behind.
class TestQuizModel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
    // must be renamed together.
    void operation_in_phase_data();
    void operation_in_phase();
    void entry_marks_and_scores_data();
    void entry_marks_and_scores();
    void whole_quiz_data();
    void whole_quiz();
    void start_begins_afresh();
    void choose_takes_only_ranges_of_the_table_data();
    void choose_takes_only_ranges_of_the_table();
    void serial_tells_a_left_quiz();
};

namespace {

// Everything the model owns, to tell a refused operation from one that changed something.
struct State {
    // state() fills this aggregate by position, and the first four members are all int, so a
    // changed order here would still compile and mix the values up.
    int range_no, q_no, target, score;
    Phase phase;
    std::array<Mark, lesson::kQuestions> marks;
    unsigned serial;
    // Compares member by member, serial included. Anything the model gains later is watched for
    // unwanted changes only once it is added here and in state().
    bool operator==(const State&) const = default;
};
State state(const QuizModel& m) {
    return {m.range_no(), m.q_no(), m.target(), m.score(), m.phase(), m.marks(), m.serial()};
}

// A model on the 300 V range with the needle asked to 16 (150 V), driven into `phase`.
struct Driven {
    platform::ScriptedRandom random{{meter::value_for_position(16)}};
    QuizModel model;

    // Takes the shortest path to the wanted phase and stops as soon as it is reached. Idle returns
    // before a range is chosen, so such a model would refuse even start().
    explicit Driven(Phase phase) {
        const auto reached = [&] { return model.phase() == phase; };
        if (reached()) return;
        model.choose(1);
        model.start();
        if (reached()) return;
        model.ask(random);
        if (reached()) return;
        model.arrived();
        if (reached()) return;
        // Position 16 reads 150 V here, so "140" is wrong and leads to Holding, while "150" is
        // right and goes straight to SweepingBack.
        model.enter(phase == Phase::Holding ? u"140"_qs : u"150"_qs);
        if (reached()) return;
        if (model.phase() == Phase::Holding) model.held();
        model.returned();
    }
};

// The order must match the names in name(Op), which are looked up by the enumerator's value.
enum class Op { Start, Ask, Arrived, EnterRight, Held, Returned, Next, Leave };

// What an operation answers: whether it was taken.
bool apply(Driven& d, Op op) {
    switch (op) {
        case Op::Start:
            return d.model.start();
        case Op::Ask:
            return d.model.ask(d.random).has_value();
        case Op::Arrived:
            return d.model.arrived();
        case Op::EnterRight:
            // The blanks are part of the check: the entry still has to be read as 150, the answer
            // for position 16 on the 300 V range.
            return d.model.enter(u" 1 5 0"_qs).has_value();
        case Op::Held:
            return d.model.held();
        case Op::Returned:
            return d.model.returned();
        case Op::Next:
            return d.model.next() != Advance::Refused;
        case Op::Leave:
            d.model.leave();
            return true;
    }
    return false;
}

const char* name(Phase p) {
    // Indexed by the phase's numeric value with no bounds check, so the entries must follow the
    // order of the Phase enumerators.
    static const char* const names[] = {"Idle",    "Ready",        "SweepingUp",  "AwaitingEntry",
                                        "Holding", "SweepingBack", "AwaitingNext"};
    return names[static_cast<int>(p)];
}
const char* name(Op op) {
    static const char* const names[] = {"start", "ask",      "arrived", "enter",
                                        "held",  "returned", "next",    "leave"};
    return names[static_cast<int>(op)];
}

}  // namespace

// Specialises a Qt template, so it stands at global scope, outside the unnamed namespace that
// holds Op.
Q_DECLARE_METATYPE(Op)

void TestQuizModel::operation_in_phase_data() {
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<Op>("op");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<Phase>("after");

    // The one operation, besides start and leave, that each phase takes, and where it leads;
    // every other is refused and changes nothing. A range has been chosen in every phase but the
    // first Idle, so a start is always taken.
    add_phase_rows<Phase, Op>(
        {Phase::Idle, Phase::Ready, Phase::SweepingUp, Phase::AwaitingEntry, Phase::Holding,
         Phase::SweepingBack, Phase::AwaitingNext},
        {Op::Ask, Op::Arrived, Op::EnterRight, Op::Held, Op::Returned, Op::Next},
        {
            {Phase::Ready, Op::Ask, Phase::SweepingUp},
            {Phase::SweepingUp, Op::Arrived, Phase::AwaitingEntry},
            {Phase::AwaitingEntry, Op::EnterRight, Phase::SweepingBack},
            {Phase::Holding, Op::Held, Phase::SweepingBack},
            {Phase::SweepingBack, Op::Returned, Phase::AwaitingNext},
            {Phase::AwaitingNext, Op::Next, Phase::Ready},
        },
        {{Op::Start, Phase::Ready}, {Op::Leave, Phase::Idle}}, [](auto x) { return name(x); });
}

void TestQuizModel::operation_in_phase() {
    QFETCH(Phase, phase);
    QFETCH(Op, op);
    QFETCH(bool, taken);
    QFETCH(Phase, after);
    Driven d(phase);
    // Driven leaves an Idle model without a range, and start() would then be refused for that
    // reason instead. Choosing must come before the snapshot, as it changes range_no.
    if (phase == Phase::Idle) d.model.choose(2);  // so that only the phase refuses
    QCOMPARE(d.model.phase(), phase);
    const State before = state(d.model);

    QCOMPARE(apply(d, op), taken);
    QCOMPARE(d.model.phase(), after);
    if (!taken) QVERIFY(state(d.model) == before);
}

void TestQuizModel::entry_marks_and_scores_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<int>("score");
    QTest::addColumn<Phase>("after");
    QTest::addColumn<QString>("caption");

    // In these rows position 1 is full scale and each further position is one step lower: 10 V,
    // 0.5 V or 0.1 V by range. Position 16 on range 1 gives 300 - 15 * 10 = 150.
    QTest::newRow("300 V, right") << 1 << 16 << " 1 5 0" << Mark::Right << 10 << Phase::SweepingBack
                                  << "";
    QTest::newRow("300 V, wrong, held")
        << 1 << 1 << " 2 9 0" << Mark::Wrong << 0 << Phase::Holding << "正解は 300";
    QTest::newRow("15 V, half step")
        << 2 << 2 << " 1 4. 5" << Mark::Right << 10 << Phase::SweepingBack << "";
    QTest::newRow("3 V, in tenths")
        << 3 << 8 << " 2. 3" << Mark::Right << 10 << Phase::SweepingBack << "";
    // Position 8 on the 3 V range is 3 - 7 * 0.1 = 2.3. Blanks are dropped but the decimal point
    // counts, so "2 3" is 23 and wrong.
    QTest::newRow("3 V, ten times too much")
        << 3 << 8 << " 2 3" << Mark::Wrong << 0 << Phase::Holding << "正解は 2.3";
    // An empty entry is not refused: it uses up the question, is marked wrong and shows the
    // answer, 15 - 28 * 0.5 = 1.
    QTest::newRow("empty entry") << 2 << 29 << "" << Mark::Wrong << 0 << Phase::Holding
                                 << "正解は 1";
}

void TestQuizModel::entry_marks_and_scores() {
    QFETCH(int, range_no);
    QFETCH(int, target);
    QFETCH(QString, text);
    QFETCH(Mark, mark);
    QFETCH(int, score);
    QFETCH(Phase, after);
    QFETCH(QString, caption);
    platform::ScriptedRandom random({meter::value_for_position(target)});
    QuizModel model;
    QVERIFY(model.choose(range_no));
    QVERIFY(model.start());
    QCOMPARE(model.ask(random), std::optional<int>(target));
    QVERIFY(model.arrived());

    // Empty when the entry is refused, so it is verified before the caption is read. A wrong
    // answer still yields a verdict.
    const std::optional<quiz::Verdict> verdict = model.enter(text);
    QVERIFY(verdict);
    QCOMPARE(verdict->caption, caption);
    QCOMPARE(model.mark(0), mark);
    QCOMPARE(model.score(), score);
    QCOMPARE(model.phase(), after);
    // One entry per question: a second one, right or wrong, is refused.
    QVERIFY(!model.enter(text));
    QCOMPARE(model.score(), score);
}

void TestQuizModel::whole_quiz_data() {
    QTest::addColumn<QList<bool>>("right");
    QTest::addColumn<int>("score");
    QList<bool> all(lesson::kQuestions, true);
    QList<bool> none(lesson::kQuestions, false);
    QList<bool> alternate;
    for (int q = 0; q < lesson::kQuestions; ++q) alternate << (q % 2 == 0);
    QTest::newRow("all right") << all << lesson::kQuestions * lesson::kPointsPerRight;
    QTest::newRow("all wrong") << none << 0;
    // Questions count from 0 and the even ones are right, so the number of right ones is half
    // rounded up: 3 of 5, or 5 of 10. The division has to come before the multiplication.
    QTest::newRow("every other right")
        << alternate << (lesson::kQuestions + 1) / 2 * lesson::kPointsPerRight;
}

// Every question is asked, marked and left in turn; the last 次 ends the quiz, and nothing after
// it asks or marks again.
void TestQuizModel::whole_quiz() {
    QFETCH(QList<bool>, right);
    QFETCH(int, score);
    // One scripted value serves every question, so each ask() has to give position 21 again.
    platform::ScriptedRandom random({meter::value_for_position(21)});  // 100 V
    QuizModel model;
    model.choose(1);
    model.start();
    for (int q = 0; q < lesson::kQuestions; ++q) {
        QCOMPARE(model.q_no(), q);
        QCOMPARE(model.ask(random), std::optional<int>(21));
        model.arrived();
        model.enter(right[q] ? u"100"_qs : u"90"_qs);
        // Only a wrong answer passes through Holding; after a right one the needle is already
        // sweeping back and held() would be refused.
        if (!right[q]) QVERIFY(model.held());
        QVERIFY(model.returned());
        QCOMPARE(model.next(), q + 1 < lesson::kQuestions ? Advance::NextQuestion : Advance::Over);
    }
    for (int q = 0; q < lesson::kQuestions; ++q) {
        QCOMPARE(model.mark(q), right[q] ? Mark::Right : Mark::Wrong);
    }
    QCOMPARE(model.score(), score);
    // The question number ends one past the last mark's index, and the Idle phase keeps ask() from
    // using it.
    QCOMPARE(model.q_no(), lesson::kQuestions);
    QCOMPARE(model.phase(), Phase::Idle);
    QVERIFY(!model.ask(random));
    QCOMPARE(model.next(), Advance::Refused);
    QCOMPARE(model.q_no(), lesson::kQuestions);
}

// Marks, points, question and target of the quiz before go; the chosen range stays.
void TestQuizModel::start_begins_afresh() {
    // Leaves traces for start() to clear: a right answer worth 10 points, target 16 and, after
    // next(), question number 1.
    Driven d(Phase::AwaitingNext);
    QCOMPARE(d.model.score(), 10);
    d.model.next();
    d.model.leave();
    QVERIFY(d.model.choose(3));
    QVERIFY(d.model.start());
    QCOMPARE(d.model.range_no(), 3);
    QCOMPARE(d.model.q_no(), 0);
    QCOMPARE(d.model.target(), 0);
    QCOMPARE(d.model.score(), 0);
    // An unanswered question is thus the zero value of Mark. The outer parentheses keep the comma
    // in the template arguments from splitting the macro's arguments.
    QCOMPARE(d.model.marks(), (std::array<Mark, lesson::kQuestions>{}));
    QCOMPARE(d.model.phase(), Phase::Ready);
}

void TestQuizModel::choose_takes_only_ranges_of_the_table_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<bool>("taken");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("first") << 1 << true;
    QTest::newRow("last") << quiz::kRangeCount << true;
    QTest::newRow("beyond the last") << quiz::kRangeCount + 1 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestQuizModel::choose_takes_only_ranges_of_the_table() {
    QFETCH(int, range_no);
    QFETCH(bool, taken);
    QuizModel model;
    QVERIFY(!model.start());  // nothing chosen yet
    QCOMPARE(model.choose(range_no), taken);
    // Ranges count from 1, and 0 means that none is chosen, which is also what a refused choice
    // leaves here.
    QCOMPARE(model.range_no(), taken ? range_no : 0);
    QCOMPARE(model.start(), taken);
}

// A sweep remembers the serial of its quiz; leaving and starting again both change it.
void TestQuizModel::serial_tells_a_left_quiz() {
    Driven d(Phase::SweepingUp);
    const unsigned during = d.model.serial();
    d.model.leave();
    const unsigned left = d.model.serial();
    QVERIFY(left != during);
    // Needs no new choose(), as leaving keeps the range.
    d.model.start();
    QVERIFY(d.model.serial() != left && d.model.serial() != during);
    // Refused because the new quiz is only Ready. Once it is sweeping up itself, the phase would
    // no longer tell an old sweep from its own; the serial does.
    QVERIFY(!d.model.arrived());  // the sweep of the quiz that was left arrives nowhere
}

// Runs with a core application only, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TestQuizModel)
#include "tst_quiz_model.moc"
