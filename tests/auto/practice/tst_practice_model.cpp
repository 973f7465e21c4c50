/*
 * Drives a PracticeModel through its calls and checks what each one returns and leaves behind. A
 * question goes start or next, connect, arrived, enter; the tests follow that order or break it on
 * purpose to see the call refused. Scripted random draws fix the quantity asked, so readings,
 * marks and mistakes can be written out beforehand. Driven brings a model to a chosen phase,
 * state() takes a snapshot for comparing before and after, and the _data slots supply the rows
 * that their namesakes run on.
 */
#include <QTest>
#include <vector>

#include "meter/geometry.h"
#include "meter/range_table.h"
#include "phase_table.h"
#include "platform/random_source.h"
#include "practice/practice_model.h"
#include "range_numbers.h"

using lesson::Mark;
using marking::Mistake;
using practice::PracticeModel;
using reading::Quanta;
using Phase = PracticeModel::Phase;
using Advance = PracticeModel::Advance;

// QTest::addColumn and QFETCH carry values through Qt's metatype system, so enums used as column
// types are declared to it here.
Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(Mistake)

// A round of practice without a window: which operation each phase takes, what an entry needs
// and gives back, and what a whole round leaves in its summary.
class TestPracticeModel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills a table, and its namesake then
    // runs once for each row. Renaming one without the other breaks the pair.
    void operation_in_phase_data();
    void operation_in_phase();
    void connect_takes_another_terminal_data();
    void connect_takes_another_terminal();
    void arrows_step_from_terminal_to_terminal_data();
    void arrows_step_from_terminal_to_terminal();
    void needle_heads_for_the_terminal_connected();
    void enter_needs_a_needle_at_rest_on_the_scale_data();
    void enter_needs_a_needle_at_rest_on_the_scale();
    void outcome_data();
    void outcome();
    void first_connection_not_the_largest_counts_data();
    void first_connection_not_the_largest_counts();
    void off_the_scale_counts_once_a_question();
    void next_asks_a_new_voltage_with_nothing_connected();
    void whole_round_data();
    void whole_round();
    void start_begins_afresh_data();
    void start_begins_afresh();
    void serial_tells_a_left_round();
};

namespace {

// Quanta here are thousandths of a volt. A division is 0.5 V on the 15 V range, so 8.35 / 0.5 =
// 16.7; on 3 V it is 0.1 V, which would take 83.5 divisions.
constexpr Quanta kVoltage = 8350;  // 16.7 divisions of 15 V; off the scale on 3 V
constexpr Quanta kOther = 1234;

// The two draws that give `voltage`, as the practice draws its questions.
std::vector<float> draws_for(Quanta voltage) {
    // One question uses up two draws, and values_drawing works backwards from the wanted quantity
    // to that pair.
    const std::array<float, 2> pair = reading::values_drawing(meter::kVoltmeter, voltage);
    return {pair.begin(), pair.end()};
}

// The pairs are laid end to end in the order of the list, so the first question takes the first
// two floats and the next question the two after them.
std::vector<float> draws_for(std::initializer_list<Quanta> voltages) {
    std::vector<float> all;
    for (const Quanta v : voltages) {
        const std::vector<float> d = draws_for(v);
        all.insert(all.end(), d.begin(), d.end());
    }
    return all;
}

// Everything the model shows, to tell a refused operation from one that changed something.
struct State {
    // state() fills these fields by position, so their order and that of its return list must
    // change together. A value left out here could change during a refused call without a test
    // noticing.
    Phase phase;
    int q_no;
    Quanta voltage;
    int terminal;
    bool settled;
    std::array<Mark, lesson::kQuestions> marks;
    int right, fair, wrong, overflowed, not_largest_first;
    std::array<int, marking::kMistakeKinds> mistakes;
    unsigned serial;
    // The defaulted comparison goes through each member, arrays included, so a field added above
    // is compared without further work.
    bool operator==(const State&) const = default;
};
State state(const PracticeModel& m) {
    std::array<Mark, lesson::kQuestions> marks{};
    for (int q = 0; q < lesson::kQuestions; ++q) marks[static_cast<std::size_t>(q)] = m.mark(q);
    const PracticeModel::Summary s = m.summary();
    return {m.phase(), m.q_no(), m.quantity(), m.connected(),       m.settled(), marks,     s.right,
            s.fair,    s.wrong,  s.overflowed, s.not_largest_first, s.mistakes,  m.serial()};
}

// A model in `phase`, every question asking kVoltage; in Question on 15 V with the needle at
// rest, in Entered after a right entry, in Over after a round of right entries.
struct Driven {
    // One pair of draws serves a whole round: the script starts over when it runs out, which is
    // why each question asks the same voltage.
    platform::ScriptedRandom random{draws_for(kVoltage)};
    PracticeModel model{meter::kVoltmeter};

    // Plays right entries on 15 V and stops as soon as the wanted phase is reached. The checks
    // stand in the order in which a question passes through its phases; Over is reached when
    // next() reports the end of the round, and Idle needs no start at all.
    explicit Driven(Phase phase) {
        if (phase == Phase::Idle) return;
        model.start(random);
        for (;;) {
            model.connect(k15V);
            model.arrived();
            if (phase == Phase::Question) return;
            model.enter(u"8.35"_qs);
            if (phase == Phase::Entered) return;
            if (model.next(random) == Advance::Over) return;
        }
    }
};

// The order matters: name(Op) indexes its table of strings by these values.
enum class Op { Start, Switch, Connect, Arrived, Enter, Next, Leave };

// Carries out one operation and reduces its result to whether the model took it, so that
// operations with different return types fit one table.
bool apply(Driven& d, Op op) {
    switch (op) {
        case Op::Start:
            return d.model.start(d.random);
        case Op::Switch:
            return d.model.start(d.random, meter::kAmmeter);
        case Op::Connect:
            // Driven leaves 15 V connected, and connecting the same terminal again is refused, so
            // another one is needed to see a connection taken.
            return d.model.connect(k300V);
        case Op::Arrived:
            return d.model.arrived();
        case Op::Enter:
            // The spaces are part of the check: the entry still reads as 8.35.
            return d.model.enter(u" 8. 3 5"_qs).has_value();
        case Op::Next:
            // Reaching the end of the round counts as taken too; Refused alone does not.
            return d.model.next(d.random) != Advance::Refused;
        case Op::Leave:
            // leave() gives nothing to test, so it is reported as taken, and the phase afterwards
            // shows its effect.
            d.model.leave();
            return true;
    }
    return false;
}

// The strings stand in the order of PracticeModel::Phase; a phase added or moved there needs the
// same change here, or rows get the wrong name.
const char* name(Phase p) {
    static const char* const names[] = {"Idle", "Question", "Entered", "Over"};
    return names[static_cast<int>(p)];
}
const char* name(Op op) {
    static const char* const names[] = {"start", "switch", "connect", "arrived",
                                        "enter", "next",   "leave"};
    return names[static_cast<int>(op)];
}

// One question of a round: the terminals connected in turn (the needle coming to rest on each),
// the entry on the last of them, and what it earns.
struct Plan {
    // Listed in the order of connecting. The first decides whether the question counts as not
    // begun on the largest, any of them may run off the scale, and the last is the one read.
    std::vector<int> terminals;
    QString entry;
    Mark mark;
    // None also goes with a wrong entry that fits no known kind, so it does not mean that the
    // entry is right.
    Mistake kind = Mistake::None;
};

}  // namespace

// These stand outside the unnamed namespace because the macro specialises a Qt template and has to
// be used at global scope, after the types are complete.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(QList<Plan>)

void TestPracticeModel::operation_in_phase_data() {
    // A refused operation is expected to end in the phase it began in. Next from Entered leads to
    // Question, not Over, because Driven stops after the first entry of the round.
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<Op>("op");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<Phase>("after");

    // Besides start, on either instrument, and leave, which every phase takes, these alone are
    // taken.
    add_phase_rows<Phase, Op>(
        {Phase::Idle, Phase::Question, Phase::Entered, Phase::Over},
        {Op::Connect, Op::Arrived, Op::Enter, Op::Next},
        {
            {Phase::Question, Op::Connect, Phase::Question},
            {Phase::Question, Op::Arrived, Phase::Question},
            {Phase::Question, Op::Enter, Phase::Entered},
            {Phase::Entered, Op::Next, Phase::Question},
        },
        {{Op::Start, Phase::Question}, {Op::Switch, Phase::Question}, {Op::Leave, Phase::Idle}},
        [](auto x) { return name(x); });
}

void TestPracticeModel::operation_in_phase() {
    QFETCH(Phase, phase);
    QFETCH(Op, op);
    QFETCH(bool, taken);
    QFETCH(Phase, after);
    Driven d(phase);
    // Makes sure that Driven reached the phase the row names; otherwise the result would belong to
    // another phase.
    QCOMPARE(d.model.phase(), phase);
    const State before = state(d.model);

    QCOMPARE(apply(d, op), taken);
    QCOMPARE(d.model.phase(), after);
    // A refusal has to leave everything visible as it was, not just the phase.
    if (!taken) QVERIFY(state(d.model) == before);
}

void TestPracticeModel::connect_takes_another_terminal_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<bool>("taken");
    QTest::newRow("another terminal") << k300V << true;
    // Terminals are numbered from 1 to range_count(), both included, so this row and the one
    // beyond the table mark the upper edge.
    QTest::newRow("the last row of the table") << meter::kVoltmeter.range_count() << true;
    QTest::newRow("the terminal connected") << k15V << false;
    // 0 is what connected() gives when nothing is connected; it is not a terminal, so passing it
    // cannot be used to disconnect.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("beyond the table") << meter::kVoltmeter.range_count() + 1 << false;
    QTest::newRow("negative") << -1 << false;
}

// From 15 V with the needle at rest: a new terminal sets the needle moving again.
void TestPracticeModel::connect_takes_another_terminal() {
    QFETCH(int, range_no);
    QFETCH(bool, taken);
    Driven d(Phase::Question);
    QVERIFY(d.model.settled());
    const State before = state(d.model);

    QCOMPARE(d.model.connect(range_no), taken);
    if (taken) {
        QCOMPARE(d.model.connected(), range_no);
        QVERIFY(!d.model.settled());
        // No entry may be made until arrived() is called again, even though the needle was at rest
        // on the terminal before.
        QVERIFY(!d.model.may_enter());
    } else {
        QVERIFY(state(d.model) == before);
        QVERIFY(d.model.may_enter());
    }
}

void TestPracticeModel::arrows_step_from_terminal_to_terminal_data() {
    QTest::addColumn<bool>("ammeter");
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("next");  // 0 for none
    // With nothing connected the direction does not matter: both arrows lead to the largest range,
    // where a measurement should begin.
    QTest::newRow("down with none: the largest") << false << 0 << -1 << k300V;
    QTest::newRow("up with none: the largest") << false << 0 << +1 << k300V;
    QTest::newRow("down from the largest") << false << k300V << -1 << k15V;
    QTest::newRow("down from the middle") << false << k15V << -1 << k3V;
    QTest::newRow("up from the smallest") << false << k3V << +1 << k15V;
    QTest::newRow("down past the smallest") << false << k3V << -1 << 0;
    QTest::newRow("up past the largest") << false << k300V << +1 << 0;
    QTest::newRow("ammeter: the largest first") << true << 0 << -1 << 1;
    // Down means a smaller range but a higher number, since the tables run from the largest range
    // to the smallest: from 2, down gives 3 and up gives 1.
    QTest::newRow("ammeter: down from 500 mA") << true << 2 << -1 << 3;
    QTest::newRow("ammeter: up from 500 mA") << true << 2 << +1 << 1;
}

void TestPracticeModel::arrows_step_from_terminal_to_terminal() {
    QFETCH(bool, ammeter);
    QFETCH(int, connected);
    QFETCH(int, direction);
    QFETCH(int, next);
    const meter::Instrument& instrument = ammeter ? meter::kAmmeter : meter::kVoltmeter;
    // No terminal in that direction comes back as an empty optional. Turning it into 0 is
    // unambiguous because no terminal has that number.
    QCOMPARE(marking::stepped_terminal(instrument, connected, direction).value_or(0), next);
}

void TestPracticeModel::needle_heads_for_the_terminal_connected() {
    Driven d(Phase::Question);
    // Driven has already connected 15 V; starting again clears the connection, and the repeating
    // draws ask the same 8.35 V.
    d.model.start(d.random);
    QCOMPARE(d.model.connected(), 0);
    QVERIFY(!d.model.over());
    QCOMPARE(d.model.target_position(), double(meter::kZero));
    d.model.connect(k15V);
    QVERIFY(!d.model.over());
    // Positions fall as the deflection grows, so the divisions are subtracted from zero: 8.35 V at
    // 0.5 V a division is 16.7. QCOMPARE allows for rounding in doubles.
    QCOMPARE(d.model.target_position(), meter::kZero - 16.7);
    d.model.connect(k3V);
    QVERIFY(d.model.over());
    // Off the scale the needle goes to the stop and not to the 83.5 divisions the voltage would
    // call for.
    QCOMPARE(d.model.target_position(), meter::kStopPosition);
    d.model.connect(k300V);
    QVERIFY(!d.model.over());
    // A division of the 300 V range is 10 V, so 8.35 V moves the needle 0.835 of one.
    QCOMPARE(d.model.target_position(), meter::kZero - 0.835);
}

void TestPracticeModel::enter_needs_a_needle_at_rest_on_the_scale_data() {
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("at_rest");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("at rest on 15 V") << k15V << true << " 8. 3 5" << true;
    // 9 V is outside the accepted 8.30 to 8.40 V. Being wrong is a matter for the mark; what gets
    // refused is text that gives no usable number.
    QTest::newRow("a wrong entry is taken too") << k15V << true << " 9" << true;
    QTest::newRow("nothing connected") << 0 << true << " 8. 3 5" << false;
    QTest::newRow("still moving") << k15V << false << " 8. 3 5" << false;
    // The needle is at rest here, but against the stop, where there is nothing to read.
    QTest::newRow("off the scale on 3 V") << k3V << true << " 3" << false;
    QTest::newRow("empty") << k15V << true << "" << false;
    QTest::newRow("a point alone") << k15V << true << " ." << false;
    // The text has the form of a number, but 9e999 is beyond the largest double, about 1.8e308.
    QTest::newRow("too large to hold") << k15V << true << "9e999" << false;
}

void TestPracticeModel::enter_needs_a_needle_at_rest_on_the_scale() {
    QFETCH(int, terminal);
    QFETCH(bool, at_rest);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    platform::ScriptedRandom random(draws_for(kVoltage));
    PracticeModel model{meter::kVoltmeter};
    model.start(random);
    if (terminal != 0) model.connect(terminal);
    if (at_rest) model.arrived();
    // Taken after connect() and arrived(), so that the comparison below covers enter() alone.
    const State before = state(model);

    QCOMPARE(model.enter(text).has_value(), taken);
    if (taken) {
        QCOMPARE(model.phase(), Phase::Entered);
        QVERIFY(model.mark(0) != Mark::None);
        QVERIFY(!model.may_enter());
        // The phase is now Entered, so even the same text is refused and the mark cannot be
        // replaced.
        QVERIFY(!model.enter(text));  // once a question
    } else {
        QVERIFY(state(model) == before);
    }
}

void TestPracticeModel::outcome_data() {
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<Mistake>("kind");
    QTest::addColumn<int>("lower_tick");
    QTest::addColumn<double>("reading");  // said to be right, the worked reading
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    // The needle stands at 16.7 divisions: lower tick 16, or 8.0 V, plus 0.7 of 0.5 V makes 8.35
    // V. A tenth of a division either way, 0.05 V, gives the limits 8.30 and 8.40.
    QTest::newRow("○ on the best terminal")
        << k15V << " 8. 3 5" << Mark::Right << Mistake::None << 16 << 8.35 << 8.30 << 8.40;
    // 8.35 V is 0.835 divisions of 300 V.
    QTest::newRow("△ on a larger terminal")
        << k300V << " 8" << Mark::Fair << Mistake::None << 0 << 8.0 << 7.0 << 9.0;
    // 16.7 divisions taken at the 0.1 V of the 3 V range make 1.67 V.
    QTest::newRow("× with 3 V's row")
        << k15V << " 1. 6 7" << Mark::Wrong << Mistake::OtherRow << 16 << 8.35 << 8.30 << 8.40;
    // 8.4 equals the upper limit and is still wrong: it is written to one decimal place, where a
    // tenth of a 0.5 V division needs two.
    QTest::newRow("× without the tenth")
        << k15V << " 8. 4" << Mark::Wrong << Mistake::NoTenth << 16 << 8.35 << 8.30 << 8.40;
    // One division is 0.5 V, and 8.35 + 0.5 = 8.85.
    QTest::newRow("× with a division more")
        << k15V << " 8. 8 5" << Mark::Wrong << Mistake::OneDivisionOff << 16 << 8.35 << 8.30
        << 8.40;
    // 12 V would be 24 divisions, which matches none of the slips the diagnosis knows, so the kind
    // stays None although the mark is Wrong.
    QTest::newRow("× that fits no kind")
        << k15V << " 1 2" << Mark::Wrong << Mistake::None << 16 << 8.35 << 8.30 << 8.40;
}

void TestPracticeModel::outcome() {
    QFETCH(int, terminal);
    QFETCH(QString, text);
    QFETCH(Mark, mark);
    QFETCH(Mistake, kind);
    QFETCH(int, lower_tick);
    QFETCH(double, reading);
    QFETCH(double, low);
    QFETCH(double, high);
    platform::ScriptedRandom random(draws_for(kVoltage));
    PracticeModel model{meter::kVoltmeter};
    model.start(random);
    // Confirms that the scripted draws gave the expected voltage, on which the numbers in the rows
    // depend.
    QCOMPARE(model.quantity(), kVoltage);
    model.connect(terminal);
    model.arrived();

    const std::optional<PracticeModel::Outcome> outcome = model.enter(text);
    QVERIFY(outcome);
    QCOMPARE(outcome->mark, mark);
    QCOMPARE(outcome->diagnosis.kind, kind);
    QCOMPARE(outcome->worked.lower_tick, lower_tick);
    QCOMPARE(outcome->worked.reading, reading);
    QCOMPARE(outcome->accepted.low, low);
    QCOMPARE(outcome->accepted.high, high);
    // The mark handed back with the outcome and the one kept for the question have to agree.
    QCOMPARE(model.mark(0), mark);
}

// The first terminal of a question decides: what follows it, larger or smaller, changes nothing.
void TestPracticeModel::first_connection_not_the_largest_counts_data() {
    QTest::addColumn<const meter::Instrument*>("instrument");
    QTest::addColumn<QList<int>>("terminals");
    QTest::addColumn<bool>("counted");
    QTest::newRow("the largest first") << &meter::kVoltmeter << QList<int>{k300V, k15V} << false;
    QTest::newRow("the largest, then off the scale")
        << &meter::kVoltmeter << QList<int>{k300V, k3V, k15V} << false;
    QTest::newRow("a smaller one first")
        << &meter::kVoltmeter << QList<int>{k15V, k300V, k15V} << true;
    QTest::newRow("the smallest first, off the scale")
        << &meter::kVoltmeter << QList<int>{k3V, k15V} << true;
    QTest::newRow("5 A first on the ammeter") << &meter::kAmmeter << QList<int>{1, 2} << false;
    QTest::newRow("500 mA first on the ammeter") << &meter::kAmmeter << QList<int>{2} << true;
}

void TestPracticeModel::first_connection_not_the_largest_counts() {
    QFETCH(const meter::Instrument*, instrument);
    QFETCH(QList<int>, terminals);
    QFETCH(bool, counted);
    platform::ScriptedRandom random(draws_for({kVoltage, kVoltage}));
    PracticeModel model{*instrument};
    model.start(random);
    QVERIFY(!model.not_largest_first());
    for (const int t : terminals) {
        // Each terminal in a row differs from the one before it, so each connection must be taken;
        // a refused one would say nothing about the flag.
        QVERIFY(model.connect(t));
        // Checked after each connection, since the flag has to be settled by the first and hold
        // through the rest.
        QCOMPARE(model.not_largest_first(), counted);
    }
    model.arrived();
    if (!model.over()) QVERIFY(model.enter(u"1"_qs));
    QCOMPARE(model.summary().not_largest_first, counted ? 1 : 0);

    // The next question starts with nothing connected and nothing noted.
    model.next(random);
    QVERIFY(!model.not_largest_first());
    // Terminal 1 is the largest range on both instruments, so this is a proper beginning and the
    // flag stays down.
    QVERIFY(model.connect(1));
    QVERIFY(!model.not_largest_first());
    // The flag belongs to the question and the count to the round: next() clears the one and keeps
    // the other.
    QCOMPARE(model.summary().not_largest_first, counted ? 1 : 0);
}

// Whatever it takes the pupil to find a terminal that holds the needle, the question counts
// once among those that went off the scale.
void TestPracticeModel::off_the_scale_counts_once_a_question() {
    // Starts from Idle because a model driven to Question would already have 15 V connected.
    Driven d(Phase::Idle);
    d.model.start(d.random);
    // The needle leaves the scale twice, both times on 3 V, yet the question adds one to the
    // count.
    for (const int t : {k3V, k300V, k3V, k15V}) QVERIFY(d.model.connect(t));
    d.model.arrived();
    d.model.enter(u"8.35"_qs);
    QCOMPARE(d.model.summary().overflowed, 1);
    d.model.next(d.random);
    d.model.connect(k15V);
    QCOMPARE(d.model.summary().overflowed, 1);
    d.model.connect(k3V);
    // The count rises on connecting, without waiting for arrived() or an entry.
    QCOMPARE(d.model.summary().overflowed, 2);
}

void TestPracticeModel::next_asks_a_new_voltage_with_nothing_connected() {
    platform::ScriptedRandom random(draws_for({kVoltage, kOther}));
    PracticeModel model{meter::kVoltmeter};
    model.start(random);
    model.connect(k15V);
    model.arrived();
    model.enter(u"8.35"_qs);
    const unsigned serial = model.serial();

    QCOMPARE(model.next(random), Advance::NextQuestion);
    QCOMPARE(model.phase(), Phase::Question);
    QCOMPARE(model.q_no(), 1);
    QCOMPARE(model.quantity(), kOther);
    QCOMPARE(model.connected(), 0);
    QVERIFY(!model.settled());
    QCOMPARE(model.target_position(), double(meter::kZero));
    // The serial belongs to the round, so moving on to the next question leaves it alone.
    QCOMPARE(model.serial(), serial);
    QCOMPARE(model.mark(0), Mark::Right);
    QCOMPARE(model.mark(1), Mark::None);
}

void TestPracticeModel::whole_round_data() {
    QTest::addColumn<QList<Plan>>("plans");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("fair");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("off_scale");
    QTest::addColumn<int>("not_largest_first");
    QTest::addColumn<QList<int>>("mistakes");  // indexed by Mistake

    // The kind is left at its default, None, as suits a right entry.
    const Plan right{{k15V}, u"8.35"_qs, Mark::Right};
    // Each kind a different number of times, so that a count under another kind's name shows.
    const QList<Plan> mixed = {
        right,
        {{k3V, k15V}, u" 8. 3 5"_qs, Mark::Right},
        {{k300V}, u"8"_qs, Mark::Fair},
        {{k15V}, u"1.67"_qs, Mark::Wrong, Mistake::OtherRow},
        {{k3V, k15V}, u"1.67"_qs, Mark::Wrong, Mistake::OtherRow},
        {{k15V}, u"1.66"_qs, Mark::Wrong, Mistake::OtherRow},
        {{k15V}, u"16.7"_qs, Mark::Wrong, Mistake::CountedDivisions},
        {{k3V, k300V, k3V, k15V}, u"16.8"_qs, Mark::Wrong, Mistake::CountedDivisions},
        {{k15V}, u"83.5"_qs, Mark::Wrong, Mistake::FactorOff},
        {{k15V}, u"12"_qs, Mark::Wrong, Mistake::None},
    };
    // The wrong entries add up to the 7 in the row: 1 of no kind, 2 CountedDivisions, 3 OtherRow
    // and 1 FactorOff. Right and fair entries are not counted under None. Three questions touch 3
    // V, and all but the one on 300 V alone begin on a smaller terminal, which gives 9.
    QTest::newRow("every mark") << mixed << 2 << 1 << 7 << 3 << 9
                                << QList<int>{1, 0, 0, 2, 3, 0, 1, 0, 0};
    // 8 is wrong on 15 V, where it is just the lower tick with nothing estimated beyond it, and
    // fair on 300 V, where tenths of a division are whole volts. 9 is the upper limit there and
    // still accepted.
    const QList<Plan> slips = {
        {{k300V, k15V}, u"8.85"_qs, Mark::Wrong, Mistake::OneDivisionOff},
        {{k15V}, u"7.85"_qs, Mark::Wrong, Mistake::OneDivisionOff},
        {{k15V}, u"8"_qs, Mark::Wrong, Mistake::NoEstimate},
        {{k15V}, u"8.4"_qs, Mark::Wrong, Mistake::NoTenth},
        right,
        right,
        right,
        {{k300V, k15V}, u"8.35"_qs, Mark::Right},
        {{k300V}, u"8"_qs, Mark::Fair},
        {{k300V}, u"9"_qs, Mark::Fair},
    };
    // Six questions begin on 15 V, hence 6. The two entries a division off, one above and one
    // below, share the last place in the list.
    QTest::newRow("slips on the scale")
        << slips << 4 << 2 << 4 << 0 << 6 << QList<int>{0, 1, 1, 0, 0, 0, 0, 0, 2};
}

// Every question in turn, to the summary; once it stands, nothing more is marked.
void TestPracticeModel::whole_round() {
    QFETCH(QList<Plan>, plans);
    QFETCH(int, right);
    QFETCH(int, fair);
    QFETCH(int, wrong);
    QFETCH(int, off_scale);
    QFETCH(int, not_largest_first);
    QFETCH(QList<int>, mistakes);
    // The loop indexes plans by question number, so a row with too few plans must stop here before
    // it reads past the end.
    QCOMPARE(plans.size(), lesson::kQuestions);
    Driven d(Phase::Idle);
    QVERIFY(d.model.start(d.random));
    for (int q = 0; q < lesson::kQuestions; ++q) {
        const Plan& plan = plans[q];
        QCOMPARE(d.model.q_no(), q);
        for (const int t : plan.terminals) {
            QVERIFY(d.model.connect(t));
            // arrived() is taken off the scale too, when the needle comes to rest at the stop.
            QVERIFY(d.model.arrived());
        }
        const std::optional<PracticeModel::Outcome> outcome = d.model.enter(plan.entry);
        QVERIFY(outcome);
        QCOMPARE(outcome->mark, plan.mark);
        QCOMPARE(outcome->diagnosis.kind, plan.kind);
        // next() gives NextQuestion up to the last question, and Over after that one.
        QCOMPARE(d.model.next(d.random),
                 q + 1 < lesson::kQuestions ? Advance::NextQuestion : Advance::Over);
    }
    QCOMPARE(d.model.phase(), Phase::Over);
    QCOMPARE(d.model.connected(), 0);
    QVERIFY(!d.model.settled());
    // The marks have to outlast the round, since the summary is shown after its end.
    for (int q = 0; q < lesson::kQuestions; ++q) QCOMPARE(d.model.mark(q), plans[q].mark);

    const PracticeModel::Summary s = d.model.summary();
    QCOMPARE(s.right, right);
    QCOMPARE(s.fair, fair);
    QCOMPARE(s.wrong, wrong);
    QCOMPARE(s.overflowed, off_scale);
    QCOMPARE(s.not_largest_first, not_largest_first);
    // Copied into a QList to match the column's type; the position in it is the value of Mistake.
    QCOMPARE(QList<int>(s.mistakes.begin(), s.mistakes.end()), mistakes);

    const State over = state(d.model);
    QVERIFY(!d.model.connect(k15V));
    QVERIFY(!d.model.enter(u"8.35"_qs));
    QCOMPARE(d.model.next(d.random), Advance::Refused);
    QVERIFY(state(d.model) == over);
}

void TestPracticeModel::start_begins_afresh_data() {
    QTest::addColumn<bool>("from_over");
    QTest::addColumn<const meter::Instrument*>("instrument");
    QTest::newRow("again after the summary") << true << &meter::kVoltmeter;
    QTest::newRow("again in the middle of a round") << false << &meter::kVoltmeter;
    QTest::newRow("the ammeter after the summary") << true << &meter::kAmmeter;
    QTest::newRow("the ammeter in the middle of a round") << false << &meter::kAmmeter;
}

// もう一度, or a change of instrument: the round before leaves no mark, count or terminal behind,
// and the new one is asked and read on the instrument it starts on.
void TestPracticeModel::start_begins_afresh() {
    QFETCH(bool, from_over);
    QFETCH(const meter::Instrument*, instrument);
    platform::ScriptedRandom random(draws_for(kVoltage));
    PracticeModel model{meter::kVoltmeter};
    model.start(random);
    // In the middle of a round, three questions are finished and the block after the loop enters a
    // fourth, so the restart happens in Entered with 15 V still connected.
    const int questions = from_over ? lesson::kQuestions : 3;
    for (int q = 0; q < questions; ++q) {
        // Going by way of 3 V puts the question among those off the scale, and 90 is far from the
        // 7 to 9 V accepted on 300 V, so there are counts and marks to be cleared.
        model.connect(k3V);
        model.connect(k300V);
        model.arrived();
        model.enter(u"90"_qs);
        model.next(random);
    }
    if (!from_over) {
        model.connect(k15V);
        model.arrived();
        model.enter(u"1.67"_qs);
    }
    QCOMPARE(model.phase(), from_over ? Phase::Over : Phase::Entered);
    // Without something in the old summary, finding the new one empty would prove nothing.
    QVERIFY(model.summary().wrong > 0);
    const unsigned serial = model.serial();

    // The pair is worked out for the instrument of the new round, as the draws for a quantity
    // depend on the instrument.
    const auto pair = reading::values_drawing(*instrument, kOther);
    random.script({pair[0], pair[1]});
    // The voltmeter rows use start() without an instrument and the ammeter rows name one, so both
    // ways of starting are covered.
    QVERIFY(instrument == &meter::kVoltmeter ? model.start(random)
                                             : model.start(random, *instrument));
    // Compares addresses: the model has to refer to the very instrument it was given, not to an
    // equal one.
    QCOMPARE(&model.instrument(), instrument);
    QCOMPARE(model.phase(), Phase::Question);
    QCOMPARE(model.serial(), serial + 1);
    QCOMPARE(model.q_no(), 0);
    QCOMPARE(model.quantity(), kOther);
    QCOMPARE(model.connected(), 0);
    QCOMPARE(model.target_position(), instrument->zero_position);
    QVERIFY(!model.settled());
    for (int q = 0; q < lesson::kQuestions; ++q) QCOMPARE(model.mark(q), Mark::None);
    const PracticeModel::Summary s = model.summary();
    // None of these counts can be negative, so a sum of 0 means that each of them is 0.
    QCOMPARE(s.right + s.fair + s.wrong + s.overflowed, 0);
    // The outer parentheses keep the comma of the template arguments from splitting the macro's
    // own arguments.
    QCOMPARE(s.mistakes, (std::array<int, marking::kMistakeKinds>{}));

    // もう一度 keeps the instrument the round was on.
    random.script({pair[0], pair[1]});
    // Started without an instrument, the model stays on the one just used; in the ammeter rows
    // that is no longer the one it was constructed with.
    QVERIFY(model.start(random));
    QCOMPARE(&model.instrument(), instrument);
    QCOMPARE(model.quantity(), kOther);
}

// A sweep remembers the serial of its round; leaving and starting again both change it, and
// nothing else does.
void TestPracticeModel::serial_tells_a_left_round() {
    Driven d(Phase::Question);
    // The serial is kept across a connection, an arrival, an entry and a new question, none of
    // which may change it.
    const unsigned during = d.model.serial();
    d.model.connect(k300V);
    d.model.arrived();
    d.model.enter(u"8"_qs);
    d.model.next(d.random);
    d.model.connect(k15V);
    QCOMPARE(d.model.serial(), during);

    d.model.leave();
    const unsigned left = d.model.serial();
    QVERIFY(left != during);
    QCOMPARE(d.model.phase(), Phase::Idle);
    QCOMPARE(d.model.connected(), 0);
    QVERIFY(!d.model.arrived());  // the sweep of the round that was left arrives nowhere
    d.model.start(d.random);
    // Starting again must not bring back an earlier serial, or a sweep begun before leaving would
    // pass for one of the new round.
    QVERIFY(d.model.serial() != left && d.model.serial() != during);
}

// Supplies a main() that runs the slots under QCoreApplication, so no display is needed. The moc
// output is included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPracticeModel)
#include "tst_practice_model.moc"
