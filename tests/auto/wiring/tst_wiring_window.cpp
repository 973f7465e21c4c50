#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>

#include "meter/geometry.h"
#include "platform/hot_spot.h"
#include "range_numbers.h"
#include "results/result_code.h"
#include "wiring_fixture.h"

using circuit::Outcome;
using circuit::Shape;
using wiring::Task;
using namespace wiring_fixture;

// The connection practice on its window, played by clicks as a pupil plays it, with pauses of
// no length: every outcome of a placement shown, the zero set with the screw, a reading marked,
// and the round's summary.
class TestWiringWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void ammeter_round();
    void voltmeter_round();
    void light_view();
    void clicks_leave_the_focus_in_the_entry_data();
    void clicks_leave_the_focus_in_the_entry();
};

void TestWiringWindow::ammeter_round() {
    const Task single = task(Shape::Single, true, kSingleBulb);
    const Task parallel = task(Shape::Parallel, true, kParallelA);
    Fixture f(meter::kAmmeter, {task(Shape::Single, true, kSingleBulb, 5), single, single, parallel,
                                parallel, task(Shape::Single, true, kSingleBulb, -4), single});
    const double zero = meter::kAmmeter.zero_position;
    const QDate played(2033, 12, 31);  // the last day a code carries
    f.window().setToday([played] { return played; });
    const auto right_way = [&] {
        f.wire(kSingleBefore);
        f.plus_at(0);
        f.terminal(k5A);
    };

    // 1: the needle rests off zero until the screw sets it; connected right, it is read on the
    // terminal that suits it.
    QVERIFY(f.window().needle()->position() < zero);
    f.flip();  // nothing placed yet: the switch says what is missing
    QVERIFY(f.text(u"Explanation"_qs).contains(u"電流計を回路につなぎましょう"_qs));
    f.screw(-5);
    QCOMPARE(f.window().needle()->position(), zero);
    right_way();
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::Right);
    QCOMPARE(f.text(u"Verdict"_qs), u"正しくつなげました"_qs);
    QVERIFY(f.window().circuitView().scene().lit.at(kSingleBulb));
    f.terminal(k500mA);
    f.enter(f.reading());
    QCOMPARE(f.mark(0), u"○"_qs);
    f.click(u"Command3"_qs);

    // 2: + and − the wrong way round: the needle swings backwards; the other end made + then.
    f.wire(kSingleAfter);
    f.plus_at(1);
    f.terminal(k5A);
    f.flip();
    QVERIFY(f.window().needle()->position() > zero);
    QVERIFY(f.text(u"Explanation"_qs).contains(u"針が逆に振れました"_qs));
    QCOMPARE(f.control<QPushButton>(u"Switch"_qs)->text(), u"スイッチを切る"_qs);
    QVERIFY(!f.control<QPushButton>(u"Command4"_qs)->isEnabled());
    f.flip();
    QCOMPARE(f.window().needle()->position(), zero);
    f.plus_at(1);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::Right);
    f.enter(f.reading());
    QCOMPARE(f.mark(1), u"×"_qs);  // a connection mistake first
    QVERIFY(f.text(u"Explanation"_qs).contains(u"最初のつなぎ方がまちがっていた"_qs));
    f.click(u"Command3"_qs);

    // 3: across the bulb: thrown off the scale at once, before any sweep.
    const int pauses = f.rt.pause->count;
    const auto& bulb = single.circuit.elements[kSingleBulb];
    f.across(bulb.a, bulb.b);
    f.plus_at(0);
    f.terminal(k5A);
    f.flip();
    QCOMPARE(f.window().needle()->position(), meter::kStopPosition);
    QCOMPARE(f.rt.pause->count, pauses);
    QVERIFY(f.text(u"Explanation"_qs).contains(u"電流計をこわしてしまいます"_qs));
    QCOMPARE(
        f.window().meter().scene().looks[static_cast<std::size_t>(meter::kAmmeter.range(k5A).slot)],
        meter::TerminalLook::Overflow);
    f.flip();
    right_way();
    f.flip();
    f.enter(f.reading());
    f.click(u"Command3"_qs);

    // 4 and 5: in parallel, the other branch names the part it measures; the main line both.
    f.wire(kParallelWireB);
    f.plus_at(0);
    f.terminal(k5A);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::OtherPart);
    QVERIFY(f.text(u"Explanation"_qs).contains(u"抵抗器Bをはかっています"_qs));
    f.flip();
    f.wire(4);
    f.plus_at(0);
    f.flip();
    f.enter(f.reading());
    f.click(u"Command3"_qs);
    f.wire(kParallelMain);
    f.plus_at(0);
    f.terminal(k5A);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::BothParts);
    QVERIFY(f.text(u"Explanation"_qs).contains(u"２つの部品をまとめて"_qs));
    f.flip();
    f.wire(4);
    f.plus_at(0);
    f.flip();
    f.enter(f.reading());
    f.click(u"Command3"_qs);

    // 6: the zero left unset: the needle read as it stands is ×, and the window says why.
    right_way();
    f.flip();
    f.terminal(k500mA);
    f.enter(f.reading());
    QCOMPARE(f.mark(5), u"×"_qs);
    QVERIFY(f.text(u"Explanation"_qs).contains(u"零点調整"_qs));
    f.click(u"Command3"_qs);

    for (int q = 6; q < lesson::kQuestions; ++q) {
        right_way();
        f.flip();
        f.enter(f.reading());
        f.click(u"Command3"_qs);
    }
    QCOMPARE(f.model().phase(), wiring::WiringModel::Phase::Over);
    const QString summary = f.text(u"Summary"_qs);
    QVERIFY(summary.contains(u"1回目で正しくつなげた問題：6問"_qs));
    QVERIFY(summary.contains(u"＋端子と－端子が逆 1回"_qs));
    QVERIFY(summary.contains(u"電流計を並列につないだ 1回"_qs));
    QVERIFY(summary.contains(u"零点調整をしていない 1問"_qs));

    // The code carries each question's mark, how a miswired one was first connected, and the
    // kind of a reading's ×.
    const QString caption = f.text(u"Connection"_qs);
    QVERIFY2(caption.startsWith(u"結果のコード　"_qs), qPrintable(caption));
    const QString code = caption.mid(caption.indexOf(u'　') + 1);
    const results::Decoded decoded = results::decode(code);
    QVERIFY2(decoded.result, qPrintable(decoded.refusal));
    QCOMPARE(decoded.result->activity, results::Activity::Wiring);
    QCOMPARE(decoded.result->instrument, results::Instrument::Ammeter);
    QCOMPARE(results::date_of(decoded.result->day), played);
    const Outcome first[] = {Outcome::Right, Outcome::Reversed, Outcome::AmmeterAcross,
                             Outcome::OtherPart, Outcome::BothParts};
    for (int q = 0; q < lesson::kQuestions; ++q) {
        const results::Question& question = decoded.result->questions[static_cast<std::size_t>(q)];
        QCOMPARE(results::mark_symbol(question.mark), f.mark(q));
        QCOMPARE(question.connection, q < 5 ? static_cast<int>(first[q]) : 0);
        QCOMPARE(question.reading, q == 5 ? results::kZeroNotSet : -1);
    }
    f.click(u"Copy"_qs);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"電流計のつなぎ方 練習 ○1 △4 ×5 コード "_qs + code);
    f.click(u"Command1"_qs);
    QCOMPARE(f.rt.ends, 1);
}

void TestWiringWindow::voltmeter_round() {
    const Task single = task(Shape::Single, false, kSingleBulb);
    Fixture f(meter::kVoltmeter, {single});
    const auto& bulb = single.circuit.elements[kSingleBulb];

    // In a wire: the bulb goes out and the needle reads nearly the cell's voltage.
    f.wire(kSingleBefore);
    f.plus_at(0);
    f.terminal(k15V);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::VoltmeterInSeries);
    QVERIFY(!f.window().circuitView().scene().lit.at(kSingleBulb));
    QCOMPARE(f.reading(), u"1.50"_qs);
    QVERIFY(f.text(u"Explanation"_qs).contains(u"電圧計を直列につないだ"_qs));
    f.flip();
    // Across the switch, closed: nothing to read.
    f.across(kSwitchBefore, kSwitchAfter);
    f.plus_at(0);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::NoReading);
    QCOMPARE(f.window().needle()->position(), meter::kVoltmeter.zero_position);
    f.flip();
    // A second click on the first point lets it go again.
    f.at(circuit::node_point(f.shown(), bulb.a));
    f.at(circuit::node_point(f.shown(), bulb.a));
    QVERIFY(!f.model().pending());
    f.across(bulb.a, bulb.b);
    f.plus_at(0);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::Right);
    f.enter(f.reading());
    QCOMPARE(f.mark(0), u"×"_qs);
    QCOMPARE(f.model().summary().connections[static_cast<std::size_t>(Outcome::NoReading)], 1);
}

// 明るい画面 turns the circuit, the meter, the screw and the labels dark on white, the title
// and the question keeping their colours; a second press gives the dark view back.
void TestWiringWindow::light_view() {
    Fixture f(meter::kVoltmeter, {task(Shape::Single, false, kSingleBulb)});
    const auto ground = [&](const QString& name) {
        QWidget* w = f.control(name);
        return w->grab().toImage().pixelColor(2, 2);
    };
    const auto ink = [&](const QString& name) {
        return f.control<QLabel>(name)->palette().color(QPalette::WindowText);
    };
    const QColor question = ink(u"Question"_qs);
    QCOMPARE(ground(u"Circuit"_qs), circuit::kDarkDiagram.background);
    f.click(u"Light"_qs);
    QCOMPARE(ground(u"Circuit"_qs), QColor(Qt::white));
    QCOMPARE(ground(u"Screw"_qs), QColor(Qt::white));
    QCOMPARE(ground(u"Meter"_qs), meter::kLightMeter.background);
    QCOMPARE(ink(u"Connection"_qs), QColor(0x005A70));
    QCOMPARE(ink(u"Question"_qs), question);
    QVERIFY(f.control(u"Backdrop"_qs)->isVisible());
    QVERIFY(f.control<QLineEdit>(u"Text8"_qs)->hasFocus());
    f.click(u"Light"_qs);
    QCOMPARE(ground(u"Circuit"_qs), circuit::kDarkDiagram.background);
    QCOMPARE(ink(u"Connection"_qs), QColor(0xC0FFFF));
}

// The pupil clicks the keypad, the circuit, the screw, a terminal or スイッチ with the mouse and
// types the reading on the keyboard: the digits and Return go to the entry box after every click.
// The screw reached by Tab keeps the focus while it turns, and hands it back when the switch
// closes.
void TestWiringWindow::clicks_leave_the_focus_in_the_entry_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enters");  // whether the Return typed afterwards enters
    const QStringList placed{u"wire"_qs, u"plus"_qs, u"terminal"_qs};
    QTest::newRow("a digit key") << QStringList{u"Command2_3"_qs} << false;
    QTest::newRow("the screw") << QStringList{u"screw"_qs} << false;
    QTest::newRow("the circuit") << QStringList{u"wire"_qs} << false;
    QTest::newRow("a terminal") << placed << false;
    QTest::newRow("スイッチ, nothing placed") << QStringList{u"Switch"_qs} << false;
    QTest::newRow("スイッチ closed") << placed + QStringList{u"Switch"_qs} << true;
    QTest::newRow("スイッチ closed, then a key")
        << placed + QStringList{u"Switch"_qs, u"Command2_1"_qs} << true;
    QTest::newRow("スイッチ closed and opened")
        << placed + QStringList{u"Switch"_qs, u"Switch"_qs} << false;
    QTest::newRow("the screw by Tab, then スイッチ closed")
        << QStringList{u"tab to screw"_qs} + placed + QStringList{u"Switch"_qs} << true;
    QTest::newRow("入　　力") << placed + QStringList{u"Switch"_qs, u"enter"_qs} << false;
    QTest::newRow("次") << placed + QStringList{u"Switch"_qs, u"enter"_qs, u"Command3"_qs} << false;
    QTest::newRow("another instrument") << QStringList{u"Instrument_1"_qs} << false;
    QTest::newRow("ふりがな") << placed + QStringList{u"Furigana"_qs} << false;
}

void TestWiringWindow::clicks_leave_the_focus_in_the_entry() {
    QFETCH(QStringList, steps);
    QFETCH(bool, enters);
    Fixture f(meter::kAmmeter, {task(Shape::Single, true, kSingleBulb)});
    const QHash<QString, std::function<void()>> named{
        {u"wire"_qs, [&] { f.wire(kSingleBefore); }},
        {u"plus"_qs, [&] { f.plus_at(0); }},
        {u"terminal"_qs, [&] { f.terminal(1); }},
        {u"screw"_qs, [&] { f.screw(1); }},
        {u"tab to screw"_qs, [&] { f.control(u"Screw"_qs)->setFocus(Qt::TabFocusReason); }},
        {u"enter"_qs, [&] { f.enter(f.reading()); }},
    };
    for (const QString& step : steps) {
        if (named.contains(step)) {
            named[step]();
        } else {
            f.click(step);
        }
    }

    auto* entry = f.control<QLineEdit>(u"Text8"_qs);
    QCOMPARE(f.window().focusWidget(), entry);
    const QString keyed = entry->text();
    const int question = f.model().q_no();
    QTest::keyClicks(entry, u"25"_qs);
    QTest::keyClick(entry, Qt::Key_Return);
    if (enters) {
        QVERIFY(!f.mark(question).isEmpty());
    } else {
        QCOMPARE(entry->text(), keyed + u"25"_qs);
        QVERIFY(f.mark(question).isEmpty() || steps.contains(u"enter"_qs));
    }
}

QTEST_MAIN(TestWiringWindow)
#include "tst_wiring_window.moc"
