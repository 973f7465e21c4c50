#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>

#include "furigana_faults.h"
#include "marking/marking.h"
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
// no length: every outcome of a placement shown, the zero set with the screw, readings marked,
// and the round's summary. Each round is played plain and again with ふりがな switched on by its
// button: plain, the texts say what they should; with ふりがな, each text the window shows is read
// in full, in its place, over no other control's text, within the window.
class TestWiringWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        use_fusion_style();
        steady_caret();
    }
    void ammeter_round_data() { add_mode_rows(); }
    void ammeter_round();
    void voltmeter_round_data() { add_mode_rows(); }
    void voltmeter_round();
    void light_view();
    void off_again_is_as_before_data();
    void off_again_is_as_before();

private:
    static void add_mode_rows() {
        QTest::addColumn<bool>("furigana");
        QTest::newRow("plain") << false;
        QTest::newRow("ふりがな") << true;
    }
};

namespace {

// A round walked through its moments: at each, the plain window's texts are checked, or with
// ふりがな the faults of every text are gathered, to be shown together at the end.
struct Walk {
    Fixture& f;
    bool furigana;
    QStringList found;

    Walk(Fixture& fixture, bool on) : f(fixture), furigana(on) {
        if (!on) return;
        const QImage plain = f.control(u"Circuit"_qs)->grab().toImage();
        f.click(u"Furigana"_qs);
        QVERIFY(f.window().furigana());
        // The circuit's names, 豆電球A and 電池, have their ふりがな over them too.
        QVERIFY(f.window().circuitView().scene().furigana);
        QVERIFY(f.control(u"Circuit"_qs)->grab().toImage() != plain);
    }
    void at(const QString& moment, const std::function<void()>& texts = {}) {
        if (furigana) {
            found << furigana_faults::find(f.window(), moment);
        } else if (texts) {
            texts();
        }
    }
    bool has(const QString& label, const QString& words) { return f.text(label).contains(words); }
    ~Walk() { QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n'))); }
};

}  // namespace

void TestWiringWindow::ammeter_round() {
    QFETCH(bool, furigana);
    const Task single = task(Shape::Single, true, kSingleBulb);
    const Task parallel = task(Shape::Parallel, true, kParallelA);
    Fixture f(meter::kAmmeter, {task(Shape::Single, true, kSingleBulb, 5), single, single, parallel,
                                parallel, task(Shape::Single, true, kSingleBulb, -4), single});
    const double zero = meter::kAmmeter.zero_position;
    const QDate played(2033, 12, 31);  // the last day a code carries
    f.window().setToday([played] { return played; });
    Walk walk(f, furigana);
    const auto right_way = [&] {
        f.wire(kSingleBefore);
        f.plus_at(0);
        f.terminal(k5A);
    };

    // 1: the needle rests off zero until the screw sets it; connected right, it is read on the
    // terminal that suits it.
    walk.at(u"asked"_qs);
    QVERIFY(f.window().needle()->position() < zero);
    f.flip();  // nothing placed yet: the switch says what is missing
    walk.at(u"nothing placed"_qs,
            [&] { QVERIFY(walk.has(u"Explanation"_qs, u"電流計を回路につなぎましょう"_qs)); });
    f.screw(-5);
    QCOMPARE(f.window().needle()->position(), zero);
    f.wire(kSingleBefore);
    walk.at(u"choosing its +"_qs);
    f.plus_at(0);
    walk.at(u"choosing a terminal"_qs);
    f.terminal(k5A);
    walk.at(u"placed"_qs);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::Right);
    walk.at(u"closed right"_qs, [&] { QCOMPARE(f.text(u"Verdict"_qs), u"正しくつなげました"_qs); });
    QVERIFY(f.window().circuitView().scene().lit.at(kSingleBulb));
    f.terminal(k500mA);
    f.enter(f.reading());
    QCOMPARE(f.mark(0), u"○"_qs);
    walk.at(u"read right"_qs);
    f.click(u"Command3"_qs);

    // 2: + and − the wrong way round: the needle swings backwards; the other end made + then.
    f.wire(kSingleAfter);
    f.plus_at(1);
    f.terminal(k5A);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::Reversed);
    QVERIFY(f.window().needle()->position() > zero);
    walk.at(u"reversed"_qs, [&] {
        QVERIFY(walk.has(u"Explanation"_qs, u"針が逆に振れました"_qs));
        QCOMPARE(f.control<QPushButton>(u"Switch"_qs)->text(), u"スイッチを切る"_qs);
    });
    QVERIFY(!f.control<QPushButton>(u"Command4"_qs)->isEnabled());
    f.flip();
    QCOMPARE(f.window().needle()->position(), zero);
    f.plus_at(1);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::Right);
    f.enter(f.reading());
    QCOMPARE(f.mark(1), u"×"_qs);  // a connection mistake first
    walk.at(u"miswired first"_qs,
            [&] { QVERIFY(walk.has(u"Explanation"_qs, u"最初のつなぎ方がまちがっていた"_qs)); });
    f.click(u"Command3"_qs);

    // 3: across the bulb: thrown off the scale at once, before any sweep; then read wrong.
    const int pauses = f.rt.pause->count;
    const auto& bulb = single.circuit.elements[kSingleBulb];
    f.across(bulb.a, bulb.b);
    f.plus_at(0);
    f.terminal(k5A);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::AmmeterAcross);
    QCOMPARE(f.window().needle()->position(), meter::kStopPosition);
    QCOMPARE(f.rt.pause->count, pauses);
    walk.at(u"across"_qs,
            [&] { QVERIFY(walk.has(u"Explanation"_qs, u"電流計をこわしてしまいます"_qs)); });
    QCOMPARE(
        f.window().meter().scene().looks[static_cast<std::size_t>(meter::kAmmeter.range(k5A).slot)],
        meter::TerminalLook::Overflow);
    f.flip();
    right_way();
    f.flip();
    f.enter(u"3"_qs);
    walk.at(u"read wrong"_qs);
    f.click(u"Command3"_qs);

    // 4 and 5: in parallel, the other branch names the part it measures; the main line both.
    f.wire(kParallelWireB);
    f.plus_at(0);
    f.terminal(k5A);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::OtherPart);
    walk.at(u"other part"_qs,
            [&] { QVERIFY(walk.has(u"Explanation"_qs, u"抵抗器Bをはかっています"_qs)); });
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
    walk.at(u"both parts"_qs,
            [&] { QVERIFY(walk.has(u"Explanation"_qs, u"２つの部品をまとめて"_qs)); });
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
    walk.at(u"zero not set"_qs, [&] { QVERIFY(walk.has(u"Explanation"_qs, u"零点調整"_qs)); });
    f.click(u"Command3"_qs);
    // 7: a hundred times the reading: けたのずれ（段か小数点）, a kind the summary names in kanji.
    right_way();
    f.flip();
    f.enter(QString::number(f.reading().toDouble() * 100));
    f.click(u"Command3"_qs);

    for (int q = 7; q < lesson::kQuestions; ++q) {
        right_way();
        f.flip();
        f.enter(f.reading());
        f.click(u"Command3"_qs);
    }
    QCOMPARE(f.model().phase(), wiring::WiringModel::Phase::Over);
    QCOMPARE(f.model().summary().mistakes[static_cast<std::size_t>(marking::Mistake::RowOrPoint)],
             1);
    walk.at(u"summary"_qs, [&] {
        const QString summary = f.text(u"Summary"_qs);
        QVERIFY(summary.contains(u"1回目で正しくつなげた問題：6問"_qs));
        QVERIFY(summary.contains(u"＋端子と－端子が逆 1回"_qs));
        QVERIFY(summary.contains(u"電流計を並列につないだ 1回"_qs));
        QVERIFY(summary.contains(u"零点調整をしていない 1問"_qs));
    });

    // The code carries each question's mark, how a miswired one was first connected, and the
    // kind of a reading's ×.
    QString code;
    walk.at(u"summary's code"_qs, [&] {
        const QString caption = f.text(u"Connection"_qs);
        QVERIFY2(caption.startsWith(u"結果のコード　"_qs), qPrintable(caption));
        code = caption.mid(caption.indexOf(u'　') + 1);
        const results::Decoded decoded = results::decode(code);
        QVERIFY2(decoded.result, qPrintable(decoded.refusal));
        QCOMPARE(decoded.result->activity, results::Activity::Wiring);
        QCOMPARE(decoded.result->instrument, results::Instrument::Ammeter);
        QCOMPARE(results::date_of(decoded.result->day), played);
        const Outcome first[] = {Outcome::Right, Outcome::Reversed, Outcome::AmmeterAcross,
                                 Outcome::OtherPart, Outcome::BothParts};
        for (int q = 0; q < lesson::kQuestions; ++q) {
            const results::Question& question =
                decoded.result->questions[static_cast<std::size_t>(q)];
            QCOMPARE(results::mark_symbol(question.mark), f.mark(q));
            QCOMPARE(question.connection, q < 5 ? static_cast<int>(first[q]) : 0);
            const int reading = q == 5   ? results::kZeroNotSet
                                : q == 6 ? static_cast<int>(marking::Mistake::RowOrPoint)
                                         : -1;
            QCOMPARE(question.reading, reading);
        }
    });
    f.click(u"Copy"_qs);
    walk.at(u"copied"_qs, [&] {
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u"電流計のつなぎ方 練習 ○1 △3 ×6 コード "_qs + code);
    });
    f.click(u"Command1"_qs);
    QCOMPARE(f.rt.ends, 1);
}

void TestWiringWindow::voltmeter_round() {
    QFETCH(bool, furigana);
    const Task single = task(Shape::Single, false, kSingleBulb);
    Fixture f(meter::kVoltmeter, {single});
    Walk walk(f, furigana);
    const auto& bulb = single.circuit.elements[kSingleBulb];
    walk.at(u"asked"_qs);

    // In a wire: the bulb goes out and the needle reads nearly the cell's voltage.
    f.wire(kSingleBefore);
    f.plus_at(0);
    f.terminal(k15V);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::VoltmeterInSeries);
    QVERIFY(!f.window().circuitView().scene().lit.at(kSingleBulb));
    QCOMPARE(f.reading(), u"1.50"_qs);
    walk.at(u"in series"_qs,
            [&] { QVERIFY(walk.has(u"Explanation"_qs, u"電圧計を直列につないだ"_qs)); });
    f.flip();
    // Across the switch, closed: nothing to read.
    f.across(kSwitchBefore, kSwitchAfter);
    f.plus_at(0);
    f.flip();
    QCOMPARE(f.model().result().outcome, Outcome::NoReading);
    QCOMPARE(f.window().needle()->position(), meter::kVoltmeter.zero_position);
    walk.at(u"across the switch"_qs);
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
    walk.at(u"miswired first"_qs);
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

// Switched off again, the window is the one it was before, pixel for pixel: placing, with the
// switch closed, and at the summary.
void TestWiringWindow::off_again_is_as_before_data() {
    QTest::addColumn<int>("questions");
    QTest::newRow("placing") << 0;
    QTest::newRow("closed") << -1;
    QTest::newRow("summary") << lesson::kQuestions;
}

void TestWiringWindow::off_again_is_as_before() {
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
    QVERIFY(f.window().grab().toImage() != before);
    f.click(u"Furigana"_qs);
    QVERIFY(!f.window().furigana());
    QCOMPARE(f.window().grab().toImage(), before);
}

QTEST_MAIN(TestWiringWindow)
#include "tst_wiring_window.moc"
