#include <QTest>
#include <random>

#include "circuit/solver.h"
#include "meter/geometry.h"
#include "platform/random_source.h"
#include "range_numbers.h"
#include "wiring/wiring_model.h"

using circuit::Meter;
using circuit::Outcome;
using circuit::Placement;
using circuit::Shape;
using lesson::Mark;
using wiring::Task;
using wiring::WiringModel;
using Phase = WiringModel::Phase;

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Mark)

// A round of the connection practice without a window: what the first closing of the switch
// decides, what an unset zero does to a reading, which operation each phase takes, and what
// the drawn circuits are like.
class TestWiringModel : public QObject {
    Q_OBJECT

private slots:
    void first_closing_decides_data();
    void first_closing_decides();
    void unset_zero_is_named_data();
    void unset_zero_is_named();
    void refused_where_meaningless();
    void placed_click_by_click_data();
    void placed_click_by_click();
    void summary_counts_every_closing();
    void drawn_circuits_fit_the_meters();
};

namespace {

// Element numbers as make_circuit lays its circuits out.
constexpr int kSinglePart = 4, kSingleBefore = 3, kSingleAfter = 5;
constexpr int kSeriesA = 4, kSeriesBetween = 5, kSeriesB = 6;
constexpr int kParallelA = 5, kParallelWireA = 4, kParallelWireB = 7, kParallelMain = 10;

const meter::Instrument& instrument_for(Meter meter) {
    return meter == Meter::Ammeter ? meter::kAmmeter : meter::kVoltmeter;
}

Task task(Shape shape, Meter meter, int part, int rest_tenths = 0) {
    circuit::Source cell;
    if (shape == Shape::Parallel) cell = {circuit::SourceKind::PowerSupply, 6, 0.05};
    const std::vector<circuit::Part> parts{{circuit::PartKind::Bulb, u"豆電球A"_qs, 10},
                                           {circuit::PartKind::Bulb, u"豆電球B"_qs, 20}};
    Task t;
    t.circuit = circuit::make_circuit(shape, cell, parts);
    t.question = {meter == Meter::Ammeter ? circuit::Quantity::Current : circuit::Quantity::Voltage,
                  part};
    t.rest_tenths = rest_tenths;
    return t;
}

WiringModel::Draw always(const Task& t) {
    return [t](const meter::Instrument&, platform::RandomSource&) { return t; };
}

int largest(const meter::Instrument& instrument) {
    return reading::largest_first(instrument).front();
}

// The reading of `quantity` on `range_no`, written as a pupil writes it to a tenth.
QString written(const meter::Instrument& instrument, reading::Quanta quantity, int range_no) {
    return reading::format_reading(
        instrument, reading::work_reading(instrument, quantity, range_no).reading, range_no);
}

struct Round {
    platform::ScriptedRandom random{{0.5f}};
    WiringModel model;
    explicit Round(const Task& t, Meter meter) : model(instrument_for(meter), always(t)) {
        model.start(random);
    }
    // Places, connects the largest terminal and closes the switch.
    void close(const Placement& p) {
        QVERIFY(model.place(p));
        if (model.connected() == 0) QVERIFY(model.connect(largest(model.instrument())));
        QVERIFY(model.close_switch());
        model.arrived();
    }
};

Placement right_placement(const Task& t, Meter meter) {
    const circuit::Element& part = t.circuit.elements.at(static_cast<std::size_t>(t.question.part));
    if (meter == Meter::Voltmeter) return Placement::across(meter, part.a, part.b);
    for (int w : t.circuit.indices_of(circuit::ElementKind::Wire)) {
        if (t.circuit.elements.at(static_cast<std::size_t>(w)).b == part.a)
            return Placement::into_wire(t.circuit, meter, w, true);
    }
    return {};
}

}  // namespace

void TestWiringModel::first_closing_decides_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<Outcome>("outcome");
    // Where the needle heads on the largest terminal: +1 up the scale, -1 backwards past zero,
    // 2 against the stop past full scale, 0 not off zero.
    QTest::addColumn<int>("needle");

    const Task single_a = task(Shape::Single, Meter::Ammeter, kSinglePart);
    const Task single_v = task(Shape::Single, Meter::Voltmeter, kSinglePart);
    const Task series_a = task(Shape::Series, Meter::Ammeter, kSeriesB);
    const Task series_v = task(Shape::Series, Meter::Voltmeter, kSeriesA);
    const Task parallel_a = task(Shape::Parallel, Meter::Ammeter, kParallelA);
    const auto& sc = single_a.circuit;
    const auto& pc = parallel_a.circuit;
    const auto wire = [](const Task& t, int w, bool right_way) {
        return Placement::into_wire(
            t.circuit,
            wiring::meter_of(t.question.quantity == circuit::Quantity::Current ? meter::kAmmeter
                                                                               : meter::kVoltmeter),
            w, right_way);
    };
    const auto& a4 = sc.elements[kSinglePart];
    QTest::newRow("ammeter before the bulb")
        << single_a << wire(single_a, kSingleBefore, true) << Outcome::Right << 1;
    QTest::newRow("ammeter after the bulb, reversed")
        << single_a << wire(single_a, kSingleAfter, false) << Outcome::Reversed << -1;
    QTest::newRow("ammeter across the bulb")
        << single_a << Placement::across(Meter::Ammeter, a4.a, a4.b) << Outcome::AmmeterAcross << 2;
    QTest::newRow("ammeter between two bulbs in series")
        << series_a << wire(series_a, kSeriesBetween, true) << Outcome::Right << 1;
    QTest::newRow("ammeter in the other branch")
        << parallel_a << wire(parallel_a, kParallelWireB, true) << Outcome::OtherPart << 1;
    QTest::newRow("ammeter in the main line")
        << parallel_a << wire(parallel_a, kParallelMain, true) << Outcome::BothParts << 1;
    QTest::newRow("ammeter across the power supply")
        << parallel_a << Placement::across(Meter::Ammeter, 1, 0) << Outcome::AmmeterAcross << 2;
    QTest::newRow("ammeter in its own branch")
        << parallel_a << wire(parallel_a, kParallelWireA, true) << Outcome::Right << 1;
    QTest::newRow("voltmeter across the bulb")
        << single_v << Placement::across(Meter::Voltmeter, a4.a, a4.b) << Outcome::Right << 1;
    QTest::newRow("voltmeter across the bulb, reversed")
        << single_v << Placement::across(Meter::Voltmeter, a4.b, a4.a) << Outcome::Reversed << -1;
    QTest::newRow("voltmeter in a wire")
        << single_v << wire(single_v, kSingleBefore, true) << Outcome::VoltmeterInSeries << 1;
    QTest::newRow("voltmeter across the switch")
        << single_v << Placement::across(Meter::Voltmeter, 2, 3) << Outcome::NoReading << 0;
    const auto& sa = series_v.circuit.elements[kSeriesA];
    const auto& sb = series_v.circuit.elements[kSeriesB];
    QTest::newRow("voltmeter across both bulbs")
        << series_v << Placement::across(Meter::Voltmeter, sa.a, sb.b) << Outcome::BothParts << 1;
    QTest::newRow("voltmeter across the other bulb")
        << series_v << Placement::across(Meter::Voltmeter, sb.a, sb.b) << Outcome::OtherPart << 1;
    Q_UNUSED(pc);
}

// Whatever the first closing shows, the pupil may try again; the question is × unless it was
// right, and only a right connection can be read.
void TestWiringModel::first_closing_decides() {
    QFETCH(Task, task);
    QFETCH(Placement, placement);
    QFETCH(Outcome, outcome);
    QFETCH(int, needle);
    const Meter meter = placement.meter;
    Round round(task, meter);
    const meter::Instrument& instrument = round.model.instrument();
    round.close(placement);
    QCOMPARE(round.model.result().outcome, outcome);
    QCOMPARE(round.model.miswired(), outcome != Outcome::Right);
    const double zero = instrument.zero_position;
    const double target = round.model.target_position();
    switch (needle) {
        case 1:
            QVERIFY(target < zero && target > meter::kStopPosition);
            break;
        case -1:
            QVERIFY(target > zero);
            break;
        case 2:
            QCOMPARE(target, meter::kStopPosition);
            QVERIFY(round.model.over());
            break;
        default:
            QCOMPARE(target, zero);
    }
    QCOMPARE(round.model.may_enter(), outcome == Outcome::Right);

    if (outcome != Outcome::Right) {
        QVERIFY(!round.model.enter(u"1"_qs));
        QVERIFY(round.model.open_switch());
        QCOMPARE(round.model.phase(), Phase::Placing);
        QVERIFY(round.model.place(right_placement(task, meter)));
        QVERIFY(round.model.close_switch());
        round.model.arrived();
        QCOMPARE(round.model.result().outcome, Outcome::Right);
    }
    const int r = round.model.connected();
    const auto marked = round.model.enter(written(instrument, round.model.quantity(), r));
    QVERIFY(marked);
    // Read on the largest terminal: right, but a smaller one may have been better.
    QVERIFY(marked->mark == Mark::Right || marked->mark == Mark::Fair);
    QCOMPARE(round.model.mark(0) == Mark::Wrong, outcome != Outcome::Right);
    QCOMPARE(round.model.summary().right_first_time, outcome == Outcome::Right ? 1 : 0);
}

void TestWiringModel::unset_zero_is_named_data() {
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("turned");
    QTest::addColumn<bool>("read_off_the_needle");  // else the reading of the quantity itself
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<bool>("zero_not_set");

    QTest::newRow("left off zero, read off the needle") << 5 << 0 << true << Mark::Wrong << true;
    QTest::newRow("below zero, read off the needle") << -4 << 0 << true << Mark::Wrong << true;
    QTest::newRow("set to zero first") << 5 << -5 << true << Mark::Right << false;
    QTest::newRow("set a tenth short") << 5 << -4 << true << Mark::Right << false;
    QTest::newRow("off zero, the offset taken away by the pupil")
        << 6 << 0 << false << Mark::Right << false;
    QTest::newRow("on zero all along") << 0 << 0 << true << Mark::Right << false;
}

// A needle that rests off zero adds its offset to every reading: read as it stands, the
// reading is × and the mistake is named; set to zero first with the screw, it reads right.
void TestWiringModel::unset_zero_is_named() {
    QFETCH(int, rest);
    QFETCH(int, turned);
    QFETCH(bool, read_off_the_needle);
    QFETCH(Mark, mark);
    QFETCH(bool, zero_not_set);
    const Task t = task(Shape::Single, Meter::Voltmeter, kSinglePart, rest);
    Round round(t, Meter::Voltmeter);
    const meter::Instrument& v = meter::kVoltmeter;
    QCOMPARE(round.model.target_position(), v.position(rest / 10.0));
    if (turned != 0) QVERIFY(round.model.turn_screw(turned));
    QCOMPARE(round.model.rest_tenths(), rest + turned);
    QVERIFY(round.model.place(right_placement(t, Meter::Voltmeter)));
    QVERIFY(round.model.connect(k3V));
    QVERIFY(round.model.close_switch());
    round.model.arrived();
    const reading::Quanta offset =
        (rest + turned) * reading::division_quanta(v, k3V) / reading::kTenths;
    const reading::Quanta seen = round.model.quantity() + (read_off_the_needle ? offset : 0);
    QCOMPARE(
        round.model.target_position(),
        reading::needle_position(v, reading::deflection(v, round.model.quantity() + offset, k3V)));
    const auto marked = round.model.enter(written(v, seen, k3V));
    QVERIFY(marked);
    QCOMPARE(marked->mark, mark);
    QCOMPARE(marked->zero_not_set, zero_not_set);
    QCOMPARE(round.model.summary().zero_not_set, zero_not_set ? 1 : 0);
}

void TestWiringModel::refused_where_meaningless() {
    const Task t = task(Shape::Single, Meter::Ammeter, kSinglePart, 9);
    Round round(t, Meter::Ammeter);
    WiringModel& m = round.model;
    QVERIFY(!m.close_switch());                                  // nothing placed
    QVERIFY(!m.place(right_placement(t, Meter::Voltmeter)));     // not this round's meter
    QVERIFY(!m.place(Placement::across(Meter::Ammeter, 4, 4)));  // across one point
    QVERIFY(!m.turn_screw(2));                                   // past a division off
    QVERIFY(m.turn_screw(1));
    QVERIFY(m.place(right_placement(t, Meter::Ammeter)));
    QVERIFY(!m.close_switch());  // no − terminal
    QVERIFY(!m.enter(u"1"_qs));
    QVERIFY(m.connect(largest(m.instrument())));
    QVERIFY(!m.connect(largest(m.instrument())));  // already connected
    QVERIFY(m.close_switch());
    QVERIFY(!m.turn_screw(-1));  // the switch is closed
    QVERIFY(!m.place(right_placement(t, Meter::Ammeter)));
    QVERIFY(!m.close_switch());
    QVERIFY(!m.enter(u"1"_qs));  // the needle still moving
    m.arrived();
    QVERIFY(!m.enter(u"．"_qs));  // no number
    QCOMPARE(m.phase(), Phase::Closed);
    QCOMPARE(m.next(round.random), WiringModel::Advance::Refused);
    QVERIFY(m.enter(u"0.1"_qs));
    QVERIFY(!m.open_switch());
    QCOMPARE(m.phase(), Phase::Entered);
}

// The meter goes in click by click, as the window hands the clicks on: two points, or a wire,
// then the end that is to be its + terminal's. Columns: the clicks (a and b the asked part's two
// points, w the wire before it, x a point the circuit lacks, p the part itself taken for a wire,
// 0 and 1 the meter's ends), whether the last was taken, and what stands after them: the first
// point awaiting its second, the meter put in with its ends still to choose or chosen (its +
// end), and the placement that closing the switch would measure.
void TestWiringModel::placed_click_by_click_data() {
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("first_point");  // a, b or empty
    QTest::addColumn<QString>("pending");      // "a-b", "b-a", "w" or empty
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("plus");  // the placement's + end: a, b, w+ (toward the source's +),
                                        // w- or empty for none
    QTest::newRow("one point") << u"a"_qs << true << u"a"_qs << QString() << false << QString();
    QTest::newRow("the same point again lets it go")
        << u"a a"_qs << true << QString() << QString() << false << QString();
    QTest::newRow("two points") << u"a b"_qs << true << QString() << u"a-b"_qs << false
                                << QString();
    QTest::newRow("the first end chosen")
        << u"a b 0"_qs << true << QString() << u"a-b"_qs << true << u"a"_qs;
    QTest::newRow("the other end chosen")
        << u"a b 1"_qs << true << QString() << u"b-a"_qs << true << u"b"_qs;
    QTest::newRow("the other end later swaps them")
        << u"a b 0 1"_qs << true << QString() << u"b-a"_qs << true << u"b"_qs;
    QTest::newRow("a new point takes the meter out")
        << u"a b 0 a"_qs << true << u"a"_qs << QString() << false << QString();
    QTest::newRow("a wire") << u"w"_qs << true << QString() << u"w"_qs << false << QString();
    QTest::newRow("a wire after one point")
        << u"a w"_qs << true << QString() << u"w"_qs << false << QString();
    QTest::newRow("a wire, its far end +")
        << u"w 1"_qs << true << QString() << u"w"_qs << true << u"w-"_qs;
    QTest::newRow("a wire taken out by a point")
        << u"w 0 b"_qs << true << u"b"_qs << QString() << false << QString();
    QTest::newRow("an end with no meter")
        << u"0"_qs << false << QString() << QString() << false << QString();
    QTest::newRow("no such point")
        << u"x"_qs << false << QString() << QString() << false << QString();
    QTest::newRow("a part is no wire")
        << u"a p"_qs << false << u"a"_qs << QString() << false << QString();
}

void TestWiringModel::placed_click_by_click() {
    QFETCH(QString, clicks);
    QFETCH(bool, taken);
    QFETCH(QString, first_point);
    QFETCH(QString, pending);
    QFETCH(bool, chosen);
    QFETCH(QString, plus);
    const Task t = task(Shape::Single, Meter::Voltmeter, kSinglePart);
    Round round(t, Meter::Voltmeter);
    WiringModel& m = round.model;
    const circuit::Element& part = t.circuit.elements.at(kSinglePart);
    const auto node = [&](const QString& name) -> circuit::Node {
        return name == u"a"_qs ? part.a : part.b;
    };
    bool last = false;
    for (const QString& click : clicks.split(u' ')) {
        if (click == u"a"_qs || click == u"b"_qs) {
            last = m.pick_point(node(click));
        } else if (click == u"x"_qs) {
            last = m.pick_point(t.circuit.nodes);
        } else if (click == u"w"_qs) {
            last = m.pick_wire(kSingleBefore);
        } else if (click == u"p"_qs) {
            last = m.pick_wire(kSinglePart);
        } else {
            last = m.choose_plus(click.toInt());
        }
    }
    QCOMPARE(last, taken);
    QCOMPARE(m.first_point().has_value(), !first_point.isEmpty());
    if (m.first_point()) QCOMPARE(*m.first_point(), node(first_point));
    QCOMPARE(m.pending().has_value(), !pending.isEmpty());
    if (pending == u"w"_qs) {
        QCOMPARE(m.pending()->placement.wire, kSingleBefore);
    } else if (!pending.isEmpty()) {
        QCOMPARE(m.pending()->placement.wire, -1);
        QCOMPARE(m.pending()->placement.plus, node(pending.first(1)));
        QCOMPARE(m.pending()->placement.minus, node(pending.last(1)));
    }
    if (m.pending()) QCOMPARE(m.pending()->polarity_chosen, chosen);
    QCOMPARE(m.placement().has_value(), !plus.isEmpty());
    if (plus.startsWith(u'w')) {
        const Placement toward =
            Placement::into_wire(t.circuit, Meter::Voltmeter, kSingleBefore, plus == u"w+"_qs);
        QCOMPARE(m.placement()->plus, toward.plus);
        QCOMPARE(m.placement()->minus, toward.minus);
    } else if (!plus.isEmpty()) {
        QCOMPARE(m.placement()->plus, node(plus));
    }
    // Once the switch is closed the meter stays where it is until the switch is opened.
    if (m.placement()) {
        QVERIFY(m.connect(largest(m.instrument())));
        QVERIFY(m.close_switch());
        QVERIFY(!m.pick_point(part.a));
        QVERIFY(!m.pick_wire(kSingleBefore));
        QVERIFY(!m.choose_plus(0));
        QVERIFY(m.placement());
    }
}

// Every closing counts by its kind, the first of a question decides its mark, and a round ends
// after ten.
void TestWiringModel::summary_counts_every_closing() {
    const Task t = task(Shape::Single, Meter::Ammeter, kSinglePart);
    Round round(t, Meter::Ammeter);
    WiringModel& m = round.model;
    const Placement right = right_placement(t, Meter::Ammeter);
    Placement reversed = right;
    std::swap(reversed.plus, reversed.minus);
    const auto& bulb = t.circuit.elements[kSinglePart];
    for (int q = 0; q < lesson::kQuestions; ++q) {
        if (q < 3) {
            round.close(reversed);
            QVERIFY(m.open_switch());
        }
        if (q == 3) {
            round.close(Placement::across(Meter::Ammeter, bulb.a, bulb.b));
            QVERIFY(m.open_switch());
        }
        round.close(right);
        QVERIFY(m.enter(written(m.instrument(), m.quantity(), m.connected())));
        QCOMPARE(m.next(round.random), q + 1 < lesson::kQuestions
                                           ? WiringModel::Advance::NextQuestion
                                           : WiringModel::Advance::Over);
    }
    const WiringModel::Summary s = m.summary();
    QCOMPARE(s.right_first_time, 6);
    QCOMPARE(s.wrong, 4);
    QCOMPARE(s.connections[static_cast<std::size_t>(Outcome::Reversed)], 3);
    QCOMPARE(s.connections[static_cast<std::size_t>(Outcome::AmmeterAcross)], 1);
    QCOMPARE(s.connections[static_cast<std::size_t>(Outcome::Right)], 10);
    QCOMPARE(s.overflowed, 1);  // the ammeter across the bulb
    QCOMPARE(m.target_position(), m.instrument().zero_position);
}

namespace {

class Engine : public platform::RandomSource {
public:
    explicit Engine(unsigned seed) : engine_(seed) {}
    void randomize() override {}
    float next() override { return std::uniform_real_distribution<float>(0, 1)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace

// What the drawn circuits ask lies on the meter's largest terminal and lights every bulb; all
// shapes come up, the needle rests off zero now and then, and each terminal is sometimes the
// one to read on.
void TestWiringModel::drawn_circuits_fit_the_meters() {
    for (const meter::Instrument* instrument : meter::kInstruments) {
        Engine random(7);
        std::array<int, 3> shapes{}, best{};
        int off = 0;
        for (int i = 0; i < 300; ++i) {
            const Task t = wiring::draw_task(*instrument, random);
            ++shapes[static_cast<std::size_t>(t.circuit.shape)];
            if (t.rest_tenths != 0) {
                ++off;
                QVERIFY(std::abs(t.rest_tenths) >= 3 && std::abs(t.rest_tenths) <= 8);
            }
            const circuit::Result r = circuit::place(
                t.circuit, t.question, right_placement(t, wiring::meter_of(*instrument)));
            QCOMPARE(r.outcome, Outcome::Right);
            const auto quanta = std::llround(r.reading / reading::quantum(*instrument));
            const int terminal = reading::best_terminal(*instrument, quanta);
            QVERIFY2(terminal != 0, qPrintable(wiring::ask(t)));
            ++best[static_cast<std::size_t>(terminal - 1)];
            for (int p : t.circuit.indices_of(circuit::ElementKind::Part)) {
                if (t.circuit.elements[static_cast<std::size_t>(p)].part == circuit::PartKind::Bulb)
                    QVERIFY(r.lit[static_cast<std::size_t>(p)]);
            }
        }
        for (int n : shapes) QVERIFY(n > 50);
        QVERIFY(off > 60 && off < 180);
        // The voltmeter's 300V terminal is never the best for a school's few volts.
        const int terminals = instrument == &meter::kVoltmeter ? 2 : 3;
        const auto order = reading::largest_first(*instrument);
        for (int k = 3 - terminals; k < 3; ++k)
            QVERIFY2(best[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - 1)] > 10,
                     instrument->name);
    }
}

QTEST_GUILESS_MAIN(TestWiringModel)
#include "tst_wiring_model.moc"
