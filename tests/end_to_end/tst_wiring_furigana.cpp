/*
 * Drives the meter-connection window through a shared fixture and asks furigana_faults::find about
 * it after each step that changes what is shown. The two round tests steer the model into chosen
 * outcomes, right and wrong, confirm most of them with QCOMPARE, and append the faults to one list
 * that is judged at the end. A third test compares window grabs from before and after switching
 * the readings on and off. Steps depend on order: place the meter, choose its + and terminal,
 * close the switch, enter, go on.
 */
#include <QTest>

#include "furigana_faults.h"
#include "range_numbers.h"
#include "wiring_fixture.h"

using circuit::Outcome;
using namespace wiring_fixture;

namespace {

// The phase is a label the test makes up, not one read from the model. Faults are returned rather
// than failed on, so one run can report several phases together.
QStringList faults(wiring_fixture::Fixture& f, const QString& phase) {
    return furigana_faults::find(f.window(), phase);
}

}  // namespace

// The connection practice with ふりがな switched on by its button, walked through every phase of
// a round as a pupil walks it: each text the window shows read in full, in its place, over no
// other control's text, within the window.
class TestWiringFurigana : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        use_fusion_style();
        // Grabs are compared pixel by pixel, and a caret that blinked between two of them would
        // count as a difference.
        steady_caret();
    }

    void ammeter_round() {
        const Task single = task(Shape::Single, true, kSingleBulb);
        const Task parallel = task(Shape::Parallel, true, kParallelA);
        // The tasks are answered in this order, so each block below must match its own. The 5 of
        // the first is cancelled by screw(-5); the -4 of the sixth is left alone to produce "zero
        // not set".
        Fixture f(meter::kAmmeter,
                  {task(Shape::Single, true, kSingleBulb, 5), single, single, parallel, parallel,
                   task(Shape::Single, true, kSingleBulb, -4), single});
        const QImage plain = f.control(u"Circuit"_qs)->grab().toImage();
        f.click(u"Furigana"_qs);
        QVERIFY(f.window().furigana());
        // The circuit's names, 豆電球A and 電池, have their readings over them too.
        QVERIFY(f.window().circuitView().scene().furigana);
        QVERIFY(f.control(u"Circuit"_qs)->grab().toImage() != plain);
        // Leaves the switch as it is: callers flip it themselves. It fits only the single-bulb
        // tasks, since it uses kSingleBefore.
        const auto right_way = [&] {
            f.wire(kSingleBefore);
            f.plus_at(0);
            f.terminal(k5A);
        };
        QStringList found = faults(f, u"asked"_qs);
        f.flip();
        found << faults(f, u"nothing placed"_qs);
        f.screw(-5);
        f.wire(kSingleBefore);
        found << faults(f, u"choosing its +"_qs);
        f.plus_at(0);
        found << faults(f, u"choosing a terminal"_qs);
        f.terminal(k5A);
        found << faults(f, u"placed"_qs);
        f.flip();
        QCOMPARE(f.model().result().outcome, Outcome::Right);
        found << faults(f, u"closed right"_qs);
        f.terminal(k500mA);
        f.enter(f.reading());
        found << faults(f, u"read right"_qs);
        f.click(u"Command3"_qs);

        f.wire(kSingleAfter);
        f.plus_at(1);
        f.terminal(k5A);
        f.flip();
        QCOMPARE(f.model().result().outcome, Outcome::Reversed);
        found << faults(f, u"reversed"_qs);
        // The switch is opened and only the + is chosen again; wire and terminal stay from the
        // reversed attempt.
        f.flip();
        f.plus_at(1);
        f.flip();
        f.enter(f.reading());
        found << faults(f, u"miswired first"_qs);
        f.click(u"Command3"_qs);

        // The bulb's end nodes come from the task's own circuit, so the ammeter lands across it
        // whatever the node numbers are.
        const auto& bulb = single.circuit.elements[kSingleBulb];
        f.across(bulb.a, bulb.b);
        f.plus_at(0);
        f.terminal(k5A);
        f.flip();
        QCOMPARE(f.model().result().outcome, Outcome::AmmeterAcross);
        found << faults(f, u"across"_qs);
        f.flip();
        right_way();
        f.flip();
        // A fixed number instead of f.reading(), so that the connection is right and only the
        // entry is wrong.
        f.enter(u"3"_qs);
        found << faults(f, u"read wrong"_qs);
        f.click(u"Command3"_qs);

        f.wire(kParallelWireB);
        f.plus_at(0);
        f.terminal(k5A);
        f.flip();
        QCOMPARE(f.model().result().outcome, Outcome::OtherPart);
        found << faults(f, u"other part"_qs);
        f.flip();
        // The terminal is not picked again here: k5A from the first attempt carries over to the
        // new wire.
        f.wire(4);
        f.plus_at(0);
        f.flip();
        f.enter(f.reading());
        f.click(u"Command3"_qs);
        // The undivided wire carries the current of both branches, hence BothParts rather than
        // OtherPart.
        f.wire(kParallelMain);
        f.plus_at(0);
        f.terminal(k5A);
        f.flip();
        QCOMPARE(f.model().result().outcome, Outcome::BothParts);
        found << faults(f, u"both parts"_qs);
        f.flip();
        f.wire(4);
        f.plus_at(0);
        f.flip();
        f.enter(f.reading());
        f.click(u"Command3"_qs);

        right_way();
        f.flip();
        f.terminal(k500mA);
        f.enter(f.reading());
        found << faults(f, u"zero not set"_qs);
        f.click(u"Command3"_qs);
        // A hundred times the reading: けたのずれ（段か小数点）, a kind the summary names in kanji.
        right_way();
        f.flip();
        // A reading of 0.25, for example, is entered as 25.
        f.enter(QString::number(f.reading().toDouble() * 100));
        f.click(u"Command3"_qs);
        // Seven questions, 0 to 6, are answered above; the rest are answered correctly to reach
        // the summary.
        for (int q = 7; q < lesson::kQuestions; ++q) {
            right_way();
            f.flip();
            f.enter(f.reading());
            f.click(u"Command3"_qs);
        }
        // Exactly one RowOrPoint mistake may be counted, the hundredfold entry; the 3 entered
        // earlier must fall under another kind.
        QCOMPARE(f.model().phase(), wiring::WiringModel::Phase::Over);
        QCOMPARE(
            f.model().summary().mistakes[static_cast<std::size_t>(marking::Mistake::RowOrPoint)],
            1);
        found << faults(f, u"summary"_qs);
        f.click(u"Copy"_qs);
        found << faults(f, u"copied"_qs);
        // Checked last so that the message lists the faults of all phases, one per line. A
        // QCOMPARE failing earlier returns at once and that list is lost.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void voltmeter_round() {
        const Task single = task(Shape::Single, false, kSingleBulb);
        Fixture f(meter::kVoltmeter, {single});
        f.click(u"Furigana"_qs);
        QStringList found = faults(f, u"asked"_qs);
        f.wire(kSingleBefore);
        f.plus_at(0);
        f.terminal(k15V);
        f.flip();
        QCOMPARE(f.model().result().outcome, Outcome::VoltmeterInSeries);
        found << faults(f, u"in series"_qs);
        f.flip();
        // The ends of a closed switch are at the same potential, so a voltmeter there has nothing
        // to show.
        f.across(kSwitchBefore, kSwitchAfter);
        f.plus_at(0);
        f.flip();
        QCOMPARE(f.model().result().outcome, Outcome::NoReading);
        found << faults(f, u"across the switch"_qs);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Switched off again, the window is the one it was before, pixel for pixel: placing, with
    // the switch closed, and at the summary.
    void off_again_is_as_before_data() {
        // -1 stands for a closed switch with no entry made, 0 for an untouched window; a positive
        // number is how many questions are answered first.
        QTest::addColumn<int>("questions");
        QTest::newRow("placing") << 0;
        QTest::newRow("closed") << -1;
        QTest::newRow("summary") << lesson::kQuestions;
    }
    void off_again_is_as_before() {
        QFETCH(int, questions);
        Fixture f(meter::kAmmeter, {task(Shape::Single, true, kSingleBulb)});
        const auto right_way = [&] {
            f.wire(kSingleBefore);
            f.plus_at(0);
            f.terminal(k5A);
            f.flip();
        };
        if (questions < 0) right_way();
        for (int q = 0; q < questions; ++q) {
            right_way();
            f.enter(f.reading());
            f.click(u"Command3"_qs);
        }
        const QImage before = f.window().grab().toImage();
        f.click(u"Furigana"_qs);
        // Without this check, a button that did nothing would pass the final comparison.
        QVERIFY(f.window().grab().toImage() != before);
        f.click(u"Furigana"_qs);
        QVERIFY(!f.window().furigana());
        QCOMPARE(f.window().grab().toImage(), before);
    }
};

QTEST_MAIN(TestWiringFurigana)
#include "tst_wiring_furigana.moc"
