#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "colour_vision.h"
#include "controls/ruby.h"
#include "meter/face.h"
#include "meter/palette.h"
#include "meter/textbook.h"
#include "practice/sheet_dialog.h"
#include "practice_fixture.h"
#include "range_numbers.h"
#include "results/result_code.h"
#include "worksheet/worksheet.h"

using lesson::Mark;
using practice::PracticeModel;
using Phase = PracticeModel::Phase;

// The practice window played through its controls, with the pauses made instant: the terminals,
// the marks and what the window says about each, the 振り切れ, the lit ticks and the leads on the
// dial, the round's summary, and leaving at any moment.
class TestPracticeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        use_fusion_style();
        // The save dialog is then Qt's own, which the test can fill in.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    void opens_with_no_terminal_and_the_needle_at_zero();
    void entries_data();
    void entries();
    void overflow_holds_the_entry_until_a_larger_terminal();
    void terminal_chosen_during_a_sweep_turns_the_one_needle();
    void arrow_keys_choose_terminals_digits_stay_in_the_entry();
    void lit_ticks_and_leads_stand_where_they_should();
    void round_of_ten_ends_in_its_summary();
    void leaving_at_any_moment_data();
    void leaving_at_any_moment();
    void ammeter_round_data();
    void ammeter_round();
    void ammeter_shows_its_face();
    void instrument_switch_at_any_moment_data();
    void instrument_switch_at_any_moment();
    void every_text_fits_its_label_data();
    void every_text_fits_its_label();
    void summary_of_every_kind_fits();
    void print_saves_a_sheet_and_leaves_the_round_data();
    void print_saves_a_sheet_and_leaves_the_round();
    void buttons_tall_enough_in_a_fitted_page();
    void every_text_reads_in_either_view_data();
    void every_text_reads_in_either_view();
    void the_light_window_paints_itself();
};

namespace {

// The meter as the window shows it, in its design units at the window's normal size.
QImage meter_shown(PracticeFixture& fx) {
    return fx.window().meter().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb rgb(const QColor& c) { return c.rgb() & 0xFFFFFF; }
QRgb at(const QImage& image, QPointF p) {
    return image.pixel(static_cast<int>(p.x()), static_cast<int>(p.y())) & 0xFFFFFF;
}

// On a terminal's ring, beside its hole.
QRgb terminal_colour(const QImage& meter, int slot) {
    return at(meter, meter::terminal_centre(slot) + QPointF(meter::kTerminalRing, 0));
}
// On the lead above a terminal, half way up to the top of the meter.
QRgb lead_colour(const QImage& meter, int slot) {
    return at(meter, {meter::terminal_centre(slot).x(), meter::terminal_centre(slot).y() / 2});
}

// Whether the tick `divisions` from zero reaches beyond the long ticks in `colour`, as only a lit
// tick does: a little inside its end, on its middle line.
bool tick_lit(const QImage& meter, const meter::Instrument& instrument, int divisions,
              QColor colour) {
    const double angle = meter::tick_angle(instrument, divisions);
    const double r = meter::kTickRadius + (meter::kLongTick + meter::kLitOutside) / 2;
    const QPointF p(meter::kTextbookPivot.x() + r * std::cos(angle),
                    meter::kTextbookPivot.y() - r * std::sin(angle));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (at(meter, p + QPointF(dx, dy)) == rgb(colour)) return true;
        }
    }
    return false;
}

// The label's text shows whole: wrapped, in its height; on one line, in its width. Else the
// pupil reads a line cut off, or none.
QString clipped(QLabel* label) {
    const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                        : label->sizeHint().width() <= label->width();
    return fits ? QString() : label->objectName() + u": "_qs + label->text();
}
}  // namespace

void TestPracticeWindow::opens_with_no_terminal_and_the_needle_at_zero() {
    PracticeFixture fx({8350});
    QVERIFY(fx.window().isVisible());
    QCOMPARE(fx.window().windowTitle(), u"電圧計の読み方　練習"_qs);
    QCOMPARE(fx.model().phase(), Phase::Question);
    QCOMPARE(fx.model().connected(), 0);
    QVERIFY(fx.window().needle()->shown());
    QCOMPARE(fx.window().needle()->position(), double(meter::kZero));
    QVERIFY(!fx.control(u"Command4"_qs)->isEnabled());
    QVERIFY(!fx.control(u"Command3"_qs)->isEnabled());
    QCOMPARE(fx.text(u"Question"_qs),
             u"問題1　電池の電圧をはかります。まず、いちばん大きい－端子につなぎましょう。"_qs);
    for (int q = 0; q < lesson::kQuestions; ++q) QVERIFY(fx.mark(q).isEmpty());
    QVERIFY(fx.control<QLineEdit>(u"Text8"_qs)->hasFocus());
}

void TestPracticeWindow::entries_data() {
    QTest::addColumn<reading::Quanta>("voltage");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Mark>("mark");

    QTest::newRow("right on the best terminal")
        << reading::Quanta{8350} << k15V << u"8.35"_qs << Mark::Right;
    QTest::newRow("right, a tenth of a division off")
        << reading::Quanta{8350} << k15V << u"8.40"_qs << Mark::Right;
    QTest::newRow("right but for the tenth's digit")
        << reading::Quanta{8350} << k15V << u"8.4"_qs << Mark::Wrong;
    // 18.28 divisions, read 9.15: no pupil can give the 9.14 V that is hidden.
    QTest::newRow("the reading said is the worked reading")
        << reading::Quanta{9140} << k15V << u"9"_qs << Mark::Wrong;
    QTest::newRow("right on 3 V to a hundredth")
        << reading::Quanta{1700} << k3V << u"1.70"_qs << Mark::Right;
    QTest::newRow("right on 300 V") << reading::Quanta{170000} << k300V << u"170"_qs << Mark::Right;
    QTest::newRow("right on a larger terminal")
        << reading::Quanta{2600} << k15V << u"2.60"_qs << Mark::Fair;
    QTest::newRow("on a larger terminal but for the tenth's zero")
        << reading::Quanta{2600} << k15V << u"2.6"_qs << Mark::Wrong;
    QTest::newRow("one division off") << reading::Quanta{8350} << k15V << u"8.85"_qs << Mark::Wrong;
    QTest::newRow("the printed number")
        << reading::Quanta{8350} << k15V << u"1.67"_qs << Mark::Wrong;
    QTest::newRow("no estimated tenth") << reading::Quanta{8350} << k15V << u"8"_qs << Mark::Wrong;
    QTest::newRow("fits no mistake") << reading::Quanta{8350} << k15V << u"4"_qs << Mark::Wrong;
}

void TestPracticeWindow::entries() {
    QFETCH(reading::Quanta, voltage);
    QFETCH(int, range_no);
    QFETCH(QString, entry);
    QFETCH(Mark, mark);
    PracticeFixture fx({voltage});
    fx.connect(range_no);
    QVERIFY(fx.control(u"Command4"_qs)->isEnabled());
    fx.enter(entry);

    static const QString kMarks[] = {QString(), u"○"_qs, u"△"_qs, u"×"_qs};
    QCOMPARE(fx.mark(0), kMarks[static_cast<int>(mark)]);
    QCOMPARE(fx.model().phase(), Phase::Entered);
    QVERIFY(!fx.control(u"Command4"_qs)->isEnabled());
    QVERIFY(fx.control(u"Command3"_qs)->isEnabled());
    const reading::WorkedReading worked =
        reading::work_reading(meter::kVoltmeter, voltage, range_no);
    // The reading said to be right is the one the worked reading ends with, whatever the mark.
    const QString reading = reading::format_with_unit(meter::kVoltmeter, worked.reading, range_no);
    static const QString kVerdicts[] = {QString(), u"○　正しく読めました　"_qs, u"△　"_qs,
                                        u"×　正しい読みは "_qs};
    QCOMPARE(fx.text(u"Verdict"_qs), kVerdicts[static_cast<int>(mark)] + reading);
    QVERIFY(ruby::plain(worked.lines[3]).endsWith(reading));

    const reading::Entry value = *reading::read_entry(entry);
    const QString explanation = fx.text(u"Explanation"_qs);
    const QString told = reading::format_accepted(
        meter::kVoltmeter, reading::accepted(meter::kVoltmeter, voltage, range_no), range_no);
    switch (mark) {
        case Mark::Right:
            QVERIFY(explanation.isEmpty());
            break;
        case Mark::Fair:
            QCOMPARE(explanation,
                     ruby::plain(marking::fair_hint(meter::kVoltmeter, voltage, range_no)));
            break;
        default:
            QCOMPARE(
                explanation,
                ruby::plain(marking::explanation(
                    meter::kVoltmeter,
                    marking::diagnose(meter::kVoltmeter, value, voltage, range_no), range_no)));
    }
    // After ×, the readings that would have been right, before what to do next.
    QCOMPARE(fx.text(u"Question"_qs),
             (mark == Mark::Wrong ? told + u"なら正解です。"_qs : QString()) +
                 u"読み方をたしかめたら、「次」をおしましょう。"_qs);
    for (int i = 0; i < practice::PracticeLayout::kWorkedLines; ++i) {
        const QString line = fx.text(u"Worked_"_qs + QString::number(i));
        QCOMPARE(line, mark == Mark::Right ? QString() : ruby::plain(worked.lines[i]));
    }
    const auto lit = fx.window().litTicks();
    if (mark == Mark::Right) {
        QVERIFY(lit.empty());
    } else {
        QCOMPARE(lit.front(), worked.lower_tick);
        QCOMPARE(lit.back(), worked.upper_tick);
    }
    // The needle stays where it was read, for the worked reading to point at.
    QCOMPARE(fx.window().needle()->position(), fx.model().target_position());
}

void TestPracticeWindow::overflow_holds_the_entry_until_a_larger_terminal() {
    PracticeFixture fx({8350});
    fx.connect(k3V);
    QVERIFY(fx.model().over());
    QCOMPARE(fx.window().needle()->position(), meter::kStopPosition);
    QCOMPARE(fx.text(u"Explanation"_qs), ruby::plain(marking::overflow_message()));
    QVERIFY(fx.text(u"Explanation"_qs).contains(u"計器がこわれることがあります"_qs));
    // 3V was the first terminal of the question: the note goes with the question's line.
    QVERIFY(fx.text(u"Question"_qs).endsWith(ruby::plain(marking::largest_first_note())));
    QVERIFY(!fx.control(u"Command4"_qs)->isEnabled());
    const int slot = meter::kVoltmeter.range(k3V).slot;
    QCOMPARE(terminal_colour(meter_shown(fx), slot), rgb(meter::kDarkMeter.overflow));

    // Neither Return nor 入　　力 marks an entry while the needle is off the scale.
    auto* entry = fx.control<QLineEdit>(u"Text8"_qs);
    entry->setText(u"8.35"_qs);
    QTest::keyClick(entry, Qt::Key_Return);
    fx.click(u"Command4"_qs);
    QVERIFY(fx.mark(0).isEmpty());
    QCOMPARE(fx.model().phase(), Phase::Question);

    fx.connect(k15V);
    QVERIFY(!fx.model().over());
    // The note on the procedure stays with the question.
    QCOMPARE(fx.text(u"Explanation"_qs), ruby::plain(marking::largest_first_note()));
    QVERIFY(!fx.text(u"Question"_qs).contains(ruby::plain(marking::largest_first_note())));
    QCOMPARE(terminal_colour(meter_shown(fx), slot), rgb(meter::kDarkMeter.plain_terminal));
    fx.enter(u"8.35"_qs);
    QCOMPARE(fx.mark(0), u"○"_qs);
    QCOMPARE(fx.model().summary().overflowed, 1);
}

// Two windows that end with the same terminal connected, one of them after a change of mind in
// the middle of a sweep: the same single needle, the same dial, bit for bit.
void TestPracticeWindow::terminal_chosen_during_a_sweep_turns_the_one_needle() {
    PracticeFixture direct({8350});
    direct.connect(k300V);

    PracticeFixture turned({8350});
    int pauses = 0;
    turned.rt.pause->hook = [&] {
        if (++pauses == 5) turned.connect(k300V);
    };
    turned.connect(k15V);
    turned.rt.pause->hook = nullptr;
    QVERIFY(pauses >= 5);
    QCOMPARE(turned.model().connected(), k300V);
    QCOMPARE(turned.window().needle()->position(), turned.model().target_position());
    QVERIFY(turned.model().settled());
    QVERIFY(turned.control(u"Command4"_qs)->isEnabled());
    QCOMPARE(meter_shown(turned), meter_shown(direct));
}

void TestPracticeWindow::arrow_keys_choose_terminals_digits_stay_in_the_entry() {
    PracticeFixture fx({8350});
    auto* entry = fx.control<QLineEdit>(u"Text8"_qs);
    entry->setFocus();
    const auto key = [&](Qt::Key k, QWidget* at) {
        QTest::keyClick(at, k);
        QCoreApplication::processEvents();
        return fx.model().connected();
    };
    // Either arrow begins at the largest terminal, as a pupil is taught to.
    QCOMPARE(key(Qt::Key_Up, entry), k300V);
    QCOMPARE(key(Qt::Key_Down, entry), k15V);
    QCOMPARE(key(Qt::Key_Down, entry), k3V);
    QCOMPARE(key(Qt::Key_Down, entry), k3V);
    QCOMPARE(key(Qt::Key_Up, fx.control(u"Command2_5"_qs)), k15V);
    QVERIFY(entry->text().isEmpty());

    entry->setFocus();
    QTest::keyClicks(entry, u"8.35"_qs);
    QCOMPARE(entry->text(), u"8.35"_qs);
    QCOMPARE(fx.model().connected(), k15V);
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(fx.mark(0), u"○"_qs);
    // Once marked, the terminal stays for the explanation to refer to.
    QCOMPARE(key(Qt::Key_Down, entry), k15V);
}

void TestPracticeWindow::lit_ticks_and_leads_stand_where_they_should() {
    PracticeFixture fx({8350});  // 16.7 divisions on 15 V: between the ticks at 16 and 17
    fx.connect(k15V);
    const meter::MeterPalette& ink = meter::kDarkMeter;
    QImage meter = meter_shown(fx);
    const int slot = meter::kVoltmeter.range(k15V).slot;
    for (int s = 0; s < meter::kTerminalCount; ++s) {
        QCOMPARE(lead_colour(meter, s), s == slot ? rgb(ink.lead) : rgb(ink.background));
    }
    QCOMPARE(lead_colour(meter, meter::kTerminalCount), rgb(ink.positive_lead));
    QCOMPARE(terminal_colour(meter, slot), rgb(ink.connected));
    QCOMPARE(terminal_colour(meter, meter::kTerminalCount), rgb(ink.positive));
    for (int d = 0; d <= meter::kVoltmeter.divisions; ++d) {
        QVERIFY2(!tick_lit(meter, meter::kVoltmeter, d, ink.lit), qPrintable(QString::number(d)));
    }

    fx.enter(u"8.85"_qs);
    meter = meter_shown(fx);
    for (int d = 0; d <= meter::kVoltmeter.divisions; ++d) {
        QVERIFY2(tick_lit(meter, meter::kVoltmeter, d, ink.lit) == (d == 16 || d == 17),
                 qPrintable(u"tick of %1 divisions"_qs.arg(d)));
    }

    // 次 puts the dial and the terminals back as they were, and the needle returns to zero: the
    // meter as a new round shows it, pixel for pixel.
    fx.click(u"Command3"_qs);
    QCOMPARE(fx.window().needle()->position(), double(meter::kZero));
    QCOMPARE(fx.model().connected(), 0);
    PracticeFixture fresh({8350});
    QCOMPARE(meter_shown(fx), meter_shown(fresh));
}

void TestPracticeWindow::round_of_ten_ends_in_its_summary() {
    PracticeFixture fx({8350, 8350, 2600, 1700, 170000, 8350, 8350, 8350, 2600, 100000});
    const QDate played(2027, 3, 9);
    fx.window().setToday([played] { return played; });
    QVERIFY(!fx.control(u"Copy"_qs)->isVisible());
    struct Play {
        int range_no;
        const char* entry;
    };
    const Play plays[] = {
        {k15V, "8.35"}, {k15V, "8.85"}, {k15V, "2.60"}, {k3V, "1.70"},  {k300V, "170"},
        {k15V, "8"},    {k15V, "8.35"}, {k15V, "4"},    {k15V, "2.60"}, {k300V, "100"},
    };
    for (int q = 0; q < lesson::kQuestions; ++q) {
        QCOMPARE(fx.model().q_no(), q);
        if (q == 0) fx.connect(k3V);  // off the scale first
        fx.connect(plays[q].range_no);
        fx.enter(QString::fromUtf8(plays[q].entry));
        QCOMPARE(fx.model().phase(), Phase::Entered);
        fx.click(u"Command3"_qs);
    }
    QCOMPARE(fx.model().phase(), Phase::Over);
    const QString summary = fx.text(u"Summary"_qs);
    QVERIFY2(summary.contains(u"○ 5問　△ 2問　× 3問"_qs), qPrintable(summary));
    QVERIFY(summary.contains(u"振り切れた問題（端子の選びまちがい）：1問"_qs));
    // All but the two questions begun on 300V.
    QVERIFY(summary.contains(u"いちばん大きい－端子から始めなかった問題：8問"_qs));
    QVERIFY(summary.contains(ruby::plain(marking::mistake_name(marking::Mistake::OneDivisionOff)) +
                             u" 1問"_qs));
    QVERIFY(summary.contains(ruby::plain(marking::mistake_name(marking::Mistake::NoEstimate)) +
                             u" 1問"_qs));
    QVERIFY(fx.control<QLabel>(u"Summary"_qs)->isVisible());
    auto* again = fx.control(u"Again"_qs);
    QVERIFY(again->isVisible() && again->isEnabled());
    QVERIFY(!fx.control(u"Command3"_qs)->isEnabled());
    QVERIFY(!fx.control(u"Command4"_qs)->isEnabled());
    QVERIFY(!fx.control<QAbstractButton>(u"Terminal_0"_qs)->isEnabled());
    QCOMPARE(fx.rt.ends, 0);

    // The code under the summary says what the record rows and the summary say, on the day.
    const QString caption = fx.text(u"Connection"_qs);
    QVERIFY2(caption.startsWith(u"結果のコード　"_qs), qPrintable(caption));
    const QString code = caption.mid(caption.indexOf(u'　') + 1);
    const results::Decoded decoded = results::decode(code);
    QVERIFY2(decoded.result, qPrintable(decoded.refusal));
    QCOMPARE(decoded.result->activity, results::Activity::Practice);
    QCOMPARE(decoded.result->instrument, results::Instrument::Voltmeter);
    QCOMPARE(results::date_of(decoded.result->day), played);
    for (int q = 0; q < lesson::kQuestions; ++q) {
        const results::Question& question = decoded.result->questions[static_cast<std::size_t>(q)];
        QCOMPARE(results::mark_symbol(question.mark), fx.mark(q));
        if (question.mark == results::Mark::Wrong)
            QCOMPARE(question.reading, static_cast<int>(fx.model().mistake(q)));
    }
    const results::Counts counts = results::counts(*decoded.result);
    QCOMPARE(counts.reading[static_cast<std::size_t>(marking::Mistake::OneDivisionOff)], 1);
    QCOMPARE(counts.reading[static_cast<std::size_t>(marking::Mistake::NoEstimate)], 1);
    auto* copy = fx.control(u"Copy"_qs);
    QVERIFY(copy->isVisible() && copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    fx.click(copy);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"電圧計の読み方 練習 ○5 △2 ×3 コード "_qs + code);

    fx.click(again);
    QCOMPARE(fx.model().phase(), Phase::Question);
    QCOMPARE(fx.model().q_no(), 0);
    for (int q = 0; q < lesson::kQuestions; ++q) QVERIFY(fx.mark(q).isEmpty());
    QVERIFY(!fx.control<QLabel>(u"Summary"_qs)->isVisible());
    QVERIFY(!again->isVisible());
    QVERIFY(!copy->isVisible());
    QCOMPARE(fx.window().needle()->position(), double(meter::kZero));
}

void TestPracticeWindow::leaving_at_any_moment_data() {
    QTest::addColumn<int>("moment");
    QTest::newRow("during a sweep") << 0;
    QTest::newRow("awaiting the entry") << 1;
    QTest::newRow("after the mark") << 2;
    QTest::newRow("through the frame, during a sweep") << 3;
}

void TestPracticeWindow::leaving_at_any_moment() {
    QFETCH(int, moment);
    PracticeFixture fx({8350});
    const auto leave = [&] {
        if (moment == 3) {
            fx.window().close();
        } else {
            fx.click(u"Command1"_qs);
        }
    };
    int pauses = 0;
    if (moment == 0 || moment == 3) {
        fx.rt.pause->hook = [&] {
            if (++pauses == 4) leave();
        };
    }
    fx.connect(k15V);
    if (moment == 1) leave();
    if (moment == 2) {
        fx.enter(u"8.85"_qs);
        leave();
    }
    QCoreApplication::processEvents();
    const int paused = fx.rt.pause->count;
    QCoreApplication::processEvents();
    QCOMPARE(fx.rt.pause->count, paused);  // no sweep goes on
    QCOMPARE(fx.rt.ends, 1);
    QVERIFY(!fx.window().isVisible());
}

Q_DECLARE_METATYPE(marking::Mistake)

void TestPracticeWindow::ammeter_round_data() {
    QTest::addColumn<reading::Quanta>("current");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<marking::Mistake>("kind");
    QTest::addColumn<QString>("unit");  // beside the entry
    QTest::addColumn<QString>("verdict");

    using marking::Mistake;
    QTest::newRow("170 mA in amperes on 500 mA")
        << reading::Quanta{17000} << k500mA << u"0.17"_qs << Mark::Wrong << Mistake::UnitSlip
        << u"ｍＡ"_qs << u"170mA"_qs;
    QTest::newRow("1.7 A in milliamperes on 5 A")
        << reading::Quanta{170000} << k5A << u"1700"_qs << Mark::Wrong << Mistake::UnitSlip
        << u"Ａ"_qs << u"1.70A"_qs;
    QTest::newRow("16.7 mA right on 50 mA")
        << reading::Quanta{1670} << k50mA << u"16.7"_qs << Mark::Right << Mistake::None
        << u"ｍＡ"_qs << u"16.7mA"_qs;
    QTest::newRow("167 mA a division more")
        << reading::Quanta{16700} << k500mA << u"177"_qs << Mark::Wrong << Mistake::OneDivisionOff
        << u"ｍＡ"_qs << u"167mA"_qs;
}

// An ammeter round from --instrument ammeter: first off the scale on 50 mA, then read on the
// terminal connected, with what the window says about it and the ticks it lights.
void TestPracticeWindow::ammeter_round() {
    QFETCH(reading::Quanta, current);
    QFETCH(int, range_no);
    QFETCH(QString, entry);
    QFETCH(Mark, mark);
    QFETCH(marking::Mistake, kind);
    QFETCH(QString, unit);
    QFETCH(QString, verdict);
    const meter::Instrument& ammeter = meter::kAmmeter;
    PracticeFixture fx({current}, ammeter);
    QCOMPARE(fx.window().windowTitle(), u"電流計の読み方　練習"_qs);
    QVERIFY(fx.text(u"Question"_qs).contains(u"回路に流れる電流をはかります。"_qs));
    QCOMPARE(fx.text(u"Unit"_qs), u"Ａ"_qs);
    QCOMPARE(fx.window().needle()->position(), ammeter.zero_position);

    if (range_no != k50mA) {
        fx.connect(k50mA);
        QVERIFY(fx.model().over());
        QCOMPARE(fx.window().needle()->position(), meter::kStopPosition);
        QVERIFY(fx.text(u"Question"_qs).contains(u"針が振り切れました"_qs));
        QCOMPARE(fx.text(u"Explanation"_qs), ruby::plain(marking::overflow_message()));
        QVERIFY(!fx.control(u"Command4"_qs)->isEnabled());
    }
    fx.connect(range_no);
    QCOMPARE(fx.text(u"Connection"_qs),
             QString::fromUtf8(ammeter.range(range_no).caption) + u"の－端子につないでいます"_qs);
    QCOMPARE(fx.text(u"Unit"_qs), unit);
    QCOMPARE(fx.window().needle()->position(), fx.model().target_position());
    fx.enter(entry);

    static const QString kMarks[] = {QString(), u"○"_qs, u"△"_qs, u"×"_qs};
    QCOMPARE(fx.mark(0), kMarks[static_cast<int>(mark)]);
    QVERIFY2(fx.text(u"Verdict"_qs).endsWith(verdict), qPrintable(fx.text(u"Verdict"_qs)));
    const auto lit = fx.window().litTicks();
    if (mark == Mark::Right) {
        QVERIFY(lit.empty());
        QVERIFY(fx.text(u"Explanation"_qs).isEmpty());
        return;
    }
    const marking::Diagnosis d =
        marking::diagnose(ammeter, *reading::read_entry(entry), current, range_no);
    QCOMPARE(d.kind, kind);
    QCOMPARE(fx.text(u"Explanation"_qs), ruby::plain(marking::explanation(ammeter, d, range_no)));
    QCOMPARE(
        fx.text(u"Question"_qs),
        reading::format_accepted(ammeter, reading::accepted(ammeter, current, range_no), range_no) +
            u"なら正解です。読み方をたしかめたら、「次」をおしましょう。"_qs);
    const reading::WorkedReading worked = reading::work_reading(ammeter, current, range_no);
    QCOMPARE(fx.text(u"Worked_0"_qs), ruby::plain(worked.lines[0]));
    QCOMPARE(lit.front(), worked.lower_tick);
    QCOMPARE(lit.back(), worked.upper_tick);
    // The ticks lit are the ammeter's fifty; the needle, short of a lit tick's outer end, leaves
    // it showing even where it stands on it.
    const QImage meter = meter_shown(fx);
    for (int d = 0; d <= ammeter.divisions; ++d) {
        const bool shown = d == worked.lower_tick || d == worked.upper_tick;
        QVERIFY2(tick_lit(meter, ammeter, d, meter::kDarkMeter.lit) == shown,
                 qPrintable(u"tick of %1 divisions"_qs.arg(d)));
    }

    // Ten questions to the summary, every one of them on this terminal.
    for (int q = 0; q < lesson::kQuestions; ++q) {
        if (q > 0) {
            fx.connect(range_no);
            fx.enter(entry);
        }
        QCOMPARE(fx.model().phase(), Phase::Entered);
        fx.click(u"Command3"_qs);
    }
    QCOMPARE(fx.model().phase(), Phase::Over);
    QCOMPARE(fx.model().summary().mistakes[static_cast<std::size_t>(kind)], lesson::kQuestions);
    const QString summary = fx.text(u"Summary"_qs);
    QVERIFY2(summary.contains(ruby::plain(marking::mistake_name(kind)) + u" 10問"_qs),
             qPrintable(summary));
    QVERIFY(summary.contains(
        u"振り切れた問題（端子の選びまちがい）：%1問"_qs.arg(range_no == k50mA ? 0 : 1)));
}

// The meter is the ammeter's, and its terminals take clicks on their own captions.
void TestPracticeWindow::ammeter_shows_its_face() {
    PracticeFixture fx({17000}, meter::kAmmeter);
    const QPoint meter_at = fx.window().meter().geometry().topLeft();
    QCOMPARE(fx.window().meter().scene().instrument, &meter::kAmmeter);
    for (int t = 0; t < meter::kTerminalCount; ++t) {
        const QPoint caption = meter::caption_area(t).center().toPoint() + meter_at;
        QCOMPARE(fx.window().childAt(caption),
                 fx.control<QWidget>(u"Terminal_"_qs + QString::number(t)));
        const QPoint terminal = meter::terminal_centre(t).toPoint() + meter_at;
        QCOMPARE(fx.window().childAt(terminal),
                 fx.control<QWidget>(u"Terminal_"_qs + QString::number(t)));
    }
    QCOMPARE(fx.text(u"Title"_qs), u"電流計の読み方　練習"_qs);
    QVERIFY(fx.control(u"Instrument_1"_qs)->isChecked());

    // A click on 500mA's caption connects its terminal.
    QTest::mouseClick(fx.window().childAt(meter::caption_area(1).center().toPoint() + meter_at),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(fx.model().connected(), meter::kAmmeter.range_no_at_slot(1));
}

void TestPracticeWindow::instrument_switch_at_any_moment_data() {
    QTest::addColumn<const meter::Instrument*>("from");
    QTest::addColumn<int>("button");  // of kInstruments
    QTest::addColumn<int>("moment");  // 0 during a sweep, 1 after the mark, 2 in the summary
    QTest::newRow("to the ammeter during a sweep") << &meter::kVoltmeter << 1 << 0;
    QTest::newRow("to the ammeter after the mark") << &meter::kVoltmeter << 1 << 1;
    QTest::newRow("to the voltmeter during a sweep") << &meter::kAmmeter << 0 << 0;
    QTest::newRow("to the voltmeter in the summary") << &meter::kAmmeter << 0 << 2;
    QTest::newRow("the same instrument during a sweep") << &meter::kVoltmeter << 0 << 0;
}

// A switch starts a new round on the other instrument, with one needle at its zero on a meter as
// a fresh window of that instrument shows it, bit for bit, and no sweep left over. The instrument
// under way keeps its round.
void TestPracticeWindow::instrument_switch_at_any_moment() {
    QFETCH(const meter::Instrument*, from);
    QFETCH(int, button);
    QFETCH(int, moment);
    const meter::Instrument* to = practice::PracticeLayout::kInstruments[button];
    constexpr reading::Quanta kVoltage = 2600;  // on both: 2.6 V, 26 mA
    PracticeFixture fx({kVoltage}, *from);
    auto* choice = fx.control(u"Instrument_"_qs + QString::number(button));
    const auto serial = fx.model().serial();
    int pauses = 0;
    if (moment == 0) {
        fx.rt.pause->hook = [&] {
            if (++pauses == 4) fx.click(choice);
        };
    }
    // The smallest terminal: 26 divisions of 3 V or of 50 mA, a sweep of many steps.
    fx.connect(3);
    fx.rt.pause->hook = nullptr;
    if (moment >= 1) fx.enter(u"1"_qs);
    if (moment == 2) {
        for (int q = 0; q < lesson::kQuestions; ++q) {
            if (q > 0) {
                fx.connect(3);
                fx.enter(u"1"_qs);
            }
            fx.click(u"Command3"_qs);
        }
        QCOMPARE(fx.model().phase(), Phase::Over);
    }
    if (moment >= 1) fx.click(choice);
    QCoreApplication::processEvents();
    const int paused = fx.rt.pause->count;
    QCoreApplication::processEvents();
    QCOMPARE(fx.rt.pause->count, paused);  // no sweep goes on

    if (to == from) {
        QCOMPARE(fx.model().serial(), serial);
        QVERIFY(pauses > 4);
        QCOMPARE(fx.model().connected(), 3);
        QCOMPARE(fx.window().needle()->position(), fx.model().target_position());
        return;
    }
    if (moment == 0) QCOMPARE(pauses, 4);  // the sweep went no further
    QCOMPARE(&fx.model().instrument(), to);
    QCOMPARE(fx.model().phase(), Phase::Question);
    QCOMPARE(fx.model().connected(), 0);
    QCOMPARE(fx.model().q_no(), 0);
    for (int q = 0; q < lesson::kQuestions; ++q) QVERIFY(fx.mark(q).isEmpty());
    QVERIFY(fx.window().needle()->shown());
    QCOMPARE(fx.window().needle()->position(), to->zero_position);
    QVERIFY(fx.window().litTicks().empty());
    QVERIFY(choice->isChecked());
    PracticeFixture fresh({kVoltage}, *to);
    QCOMPARE(meter_shown(fx), meter_shown(fresh));
    for (const char* name : {"Title", "Unit", "Question"}) {
        QCOMPARE(fx.text(QString::fromUtf8(name)), fresh.text(QString::fromUtf8(name)));
    }
    QCOMPARE(fx.window().windowTitle(), fresh.window().windowTitle());
    for (int t = 0; t < meter::kTerminalCount; ++t) {
        const QString name = u"Terminal_"_qs + QString::number(t);
        QCOMPARE(fx.control<QAbstractButton>(name)->accessibleName(),
                 fresh.control<QAbstractButton>(name)->accessibleName());
    }
}

void TestPracticeWindow::every_text_fits_its_label_data() {
    QTest::addColumn<const meter::Instrument*>("instrument");
    QTest::addColumn<reading::Quanta>("quantity");
    QTest::addColumn<QList<int>>("terminals");
    QTest::addColumn<QString>("entry");

    const auto* v = &meter::kVoltmeter;
    const auto* a = &meter::kAmmeter;
    using Q = reading::Quanta;
    // The longest numbers each terminal shows, and every kind of mistake with its explanation.
    QTest::newRow("15 V, no tenth, off the scale first")
        << v << Q{13500} << QList<int>{k3V, k15V} << u"13.5"_qs;
    QTest::newRow("15 V, on a tick") << v << Q{13500} << QList<int>{k300V, k15V} << u"13"_qs;
    QTest::newRow("15 V, no estimate") << v << Q{13850} << QList<int>{k15V} << u"13.5"_qs;
    QTest::newRow("15 V, counted") << v << Q{13800} << QList<int>{k15V} << u"27.6"_qs;
    QTest::newRow("15 V, another row") << v << Q{13800} << QList<int>{k15V} << u"276"_qs;
    QTest::newRow("15 V, point") << v << Q{13800} << QList<int>{k15V} << u"1.38"_qs;
    QTest::newRow("15 V, a division off") << v << Q{13850} << QList<int>{k15V} << u"14.35"_qs;
    QTest::newRow("15 V, nothing fits") << v << Q{13850} << QList<int>{k15V} << u"2"_qs;
    QTest::newRow("3 V, row or point") << v << Q{2870} << QList<int>{k3V} << u"287"_qs;
    QTest::newRow("300 V, fair") << v << Q{14900} << QList<int>{k300V} << u"15"_qs;
    QTest::newRow("300 V, hardly moves") << v << Q{600} << QList<int>{k300V} << u"1"_qs;
    QTest::newRow("300 V, another row") << v << Q{288000} << QList<int>{k300V} << u"14.4"_qs;
    QTest::newRow("500 mA, fair") << a << Q{4900} << QList<int>{2} << u"49"_qs;
    QTest::newRow("500 mA, row or point") << a << Q{48800} << QList<int>{2} << u"4.88"_qs;
    QTest::newRow("500 mA, unit") << a << Q{48800} << QList<int>{1, 2} << u"0.488"_qs;
    QTest::newRow("5 A, a division off") << a << Q{488000} << QList<int>{1} << u"4.78"_qs;
    QTest::newRow("50 mA, off the scale first, right")
        << a << Q{4880} << QList<int>{3} << u"48.8"_qs;
}

void TestPracticeWindow::every_text_fits_its_label() {
    QFETCH(const meter::Instrument*, instrument);
    QFETCH(reading::Quanta, quantity);
    QFETCH(QList<int>, terminals);
    QFETCH(QString, entry);
    PracticeFixture fx({quantity}, *instrument);
    const QStringList labels = {u"Question"_qs, u"Connection"_qs, u"Verdict"_qs,  u"Explanation"_qs,
                                u"Worked_0"_qs, u"Worked_1"_qs,   u"Worked_2"_qs, u"Worked_3"_qs};
    const auto check = [&] {
        for (const QString& name : labels) {
            const QString cut = clipped(fx.control<QLabel>(name));
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    };
    check();
    for (const int t : terminals) {
        fx.connect(t);
        check();
    }
    fx.enter(entry);
    QCOMPARE(fx.model().phase(), Phase::Entered);
    check();
}

// A round with every kind of mistake the voltmeter can show, and every count line at once.
void TestPracticeWindow::summary_of_every_kind_fits() {
    struct Play {
        reading::Quanta quantity;
        int range_no;
        const char* entry;
    };
    // 13.8 V is 27.6 divisions of 15 V; 1.67 V, 16.7 divisions of 3 V.
    const Play plays[] = {
        {13800, k15V, "13.8"},  {13800, k15V, "13.5"}, {13800, k15V, "27.6"},  {13800, k15V, "276"},
        {1670, k3V, "167"},     {13800, k15V, "138"},  {13800, k15V, "14.30"}, {13800, k15V, "2"},
        {13800, k15V, "13.80"}, {13800, k300V, "14"},
    };
    PracticeFixture fx({13800, 13800, 13800, 13800, 1670, 13800, 13800, 13800, 13800, 13800});
    for (int q = 0; q < lesson::kQuestions; ++q) {
        const int first = q % 2 == 0 ? k3V : k300V;
        fx.connect(first);
        if (first != plays[q].range_no) fx.connect(plays[q].range_no);
        fx.enter(QString::fromUtf8(plays[q].entry));
        fx.click(u"Command3"_qs);
    }
    QCOMPARE(fx.model().phase(), Phase::Over);
    const PracticeModel::Summary s = fx.model().summary();
    QCOMPARE(s.wrong, 8);
    QCOMPARE(static_cast<int>(std::count(s.mistakes.begin(), s.mistakes.end(), 1)), 8);
    QVERIFY(s.overflowed > 0 && s.not_largest_first > 0);
    const QString cut = clipped(fx.control<QLabel>(u"Summary"_qs));
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

void TestPracticeWindow::print_saves_a_sheet_and_leaves_the_round_data() {
    QTest::addColumn<const meter::Instrument*>("instrument");
    QTest::addColumn<reading::Quanta>("first");
    QTest::addColumn<reading::Quanta>("second");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<QString>("choice");  // in the sheet's dialog; empty: as it begins
    QTest::addColumn<QString>("names");   // in the name suggested
    QTest::addColumn<int>("closed");  // 0 made, 1 cancelled in the sheet's dialog, 2 when saving

    QTest::newRow("voltmeter, as the dialog begins")
        << &meter::kVoltmeter << reading::Quanta{8350} << reading::Quanta{1700} << k15V << QString()
        << u"電圧計"_qs << 0;
    QTest::newRow("ammeter, on ticks")
        << &meter::kAmmeter << reading::Quanta{17000} << reading::Quanta{300000} << k500mA
        << u"OnTicks"_qs << u"電流計"_qs << 0;
    QTest::newRow("both, from the voltmeter")
        << &meter::kVoltmeter << reading::Quanta{8350} << reading::Quanta{1700} << k15V
        << u"Instrument_mixed"_qs << u"電圧計・電流計"_qs << 0;
    QTest::newRow("cancelled in the sheet's dialog")
        << &meter::kVoltmeter << reading::Quanta{8350} << reading::Quanta{1700} << k15V
        << u"Instrument_ammeter"_qs << QString() << 1;
    QTest::newRow("cancelled when saving")
        << &meter::kVoltmeter << reading::Quanta{8350} << reading::Quanta{1700} << k15V << QString()
        << u"電圧計"_qs << 2;
}

// プリントを作る asks in a dialog that answers by a signal, without a nested event loop, which
// the browser has not. The sheet is what the dialog chose, with the seed its suggested name
// gives, written where the save dialog says; cancelled at either, nothing is written. The
// question under way and the next one are as they would have been, and the entry box has the
// keys again.
void TestPracticeWindow::print_saves_a_sheet_and_leaves_the_round() {
    QFETCH(const meter::Instrument*, instrument);
    QFETCH(reading::Quanta, first);
    QFETCH(reading::Quanta, second);
    QFETCH(int, range_no);
    QFETCH(QString, choice);
    QFETCH(QString, names);
    QFETCH(int, closed);
    PracticeFixture fx({first, second}, *instrument);
    fx.connect(range_no);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"sheet.pdf"_qs);

    // A modal loop would run this before the click returns; it unblocks it and says so.
    bool returned = false, nested = false;
    QTimer::singleShot(0, [&] {
        if (returned) return;
        nested = true;
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    fx.control(u"Print"_qs)->click();
    returned = true;
    QVERIFY2(!nested, "the sheet's dialog waits in an event loop of its own");
    auto* asked = fx.window().findChild<practice::SheetDialog*>();
    QVERIFY(asked && asked->isVisible());
    if (!choice.isEmpty()) PracticeFixture::click(asked->findChild<QAbstractButton*>(choice));
    const worksheet::Options chosen = asked->options();

    QString suggested;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        suggested = dialog->selectedFiles().value(0);
        if (closed == 0) {
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps it protected
        } else {
            dialog->reject();
        }
    });
    fx.click(asked->findChild<QAbstractButton*>(closed == 1 ? u"Cancel"_qs : u"Make"_qs));
    QTRY_VERIFY(!fx.window().findChild<practice::SheetDialog*>());

    if (closed == 1) {
        QVERIFY2(suggested.isEmpty(), "a save dialog was shown");
    } else {
        const QRegularExpressionMatch name =
            QRegularExpression(u"練習プリント_(.+)_(\\d+)\\.pdf$"_qs).match(suggested);
        QVERIFY2(name.hasMatch(), qPrintable(suggested));
        QCOMPARE(name.captured(1), names);
        if (closed == 0) {
            worksheet::Options options = chosen;
            options.seed = name.captured(2).toUInt();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), worksheet::pdf(options));
        }
    }
    QCOMPARE(QFile::exists(path), closed == 0);

    QCOMPARE(fx.model().phase(), Phase::Question);
    QCOMPARE(fx.model().quantity(), first);
    QCOMPARE(fx.model().connected(), range_no);
    // The window has its focus back once it is active again, which the offscreen platform leaves
    // to no one: the widget it goes to is what the window decides.
    QCOMPARE(fx.window().focusWidget(), fx.control<QLineEdit>(u"Text8"_qs));
    fx.enter(reading::format_reading(*instrument, reading::in_unit(*instrument, first, range_no),
                                     range_no));
    QCOMPARE(fx.mark(0), u"○"_qs);
    fx.click(u"Command3"_qs);
    QCOMPARE(fx.model().quantity(), second);
}

// A browser fits the window into its page by one factor; at 1024 × 768 a finger still needs 44
// pixels of every button.
void TestPracticeWindow::buttons_tall_enough_in_a_fitted_page() {
    PracticeFixture fx({8350});
    const QSize window = fx.window().size();
    const double fit = std::min(1024.0 / window.width(), 768.0 / window.height());
    const auto buttons = fx.window().findChildren<QPushButton*>();
    QVERIFY(buttons.size() >= 17);
    for (const QPushButton* button : buttons) {
        QVERIFY2(button->height() * fit >= 44,
                 qPrintable(button->objectName() + u" "_qs + QString::number(button->height())));
        // Inside the window, and its text inside the button.
        QVERIFY(QRect(QPoint(), window).contains(button->geometry()));
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                 qPrintable(button->objectName()));
    }
}

void TestPracticeWindow::every_text_reads_in_either_view_data() {
    QTest::addColumn<bool>("light");
    QTest::addColumn<bool>("by_button");
    QTest::newRow("dark") << false << false;
    QTest::newRow("light, by its button") << true << true;
    QTest::newRow("light, as --light opens it") << true << false;
}

// Every label, the explanation of a mistake and the worked reading too, stands out from what it
// is drawn on by 4.5:1 or more; the light view turns the meter and the window white, and the
// dark view, asked for again, is the window as it was.
void TestPracticeWindow::every_text_reads_in_either_view() {
    QFETCH(bool, light);
    QFETCH(bool, by_button);
    PracticeFixture fx({8350});
    const QImage dark_meter = meter_shown(fx);
    if (by_button) {
        fx.click(u"Light"_qs);
    } else {
        fx.window().setLightView(light);
    }
    QCOMPARE(fx.control(u"Light"_qs)->isChecked(), light);
    QCOMPARE(&fx.window().meter().palette(), light ? &meter::kLightMeter : &meter::kDarkMeter);
    fx.connect(k15V);
    fx.enter(u"8.85"_qs);
    QVERIFY(!fx.text(u"Explanation"_qs).isEmpty());
    const QColor window_ground = light ? Qt::white : Qt::black;
    for (const QLabel* label : fx.window().findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QColor ground =
            label->autoFillBackground() ? label->palette().color(QPalette::Window) : window_ground;
        const double ratio =
            colour_vision::contrast_ratio(label->palette().color(QPalette::WindowText), ground);
        QVERIFY2(ratio >= 4.5, qPrintable(label->objectName() + u" "_qs + QString::number(ratio)));
    }
    const QImage meter = meter_shown(fx);
    QCOMPARE(at(meter, {1, 200}), rgb(light ? Qt::white : Qt::black));
    QVERIFY(tick_lit(meter, meter::kVoltmeter, 16, fx.window().meter().palette().lit));
    QCOMPARE(fx.window().grab().toImage().pixel(4, 560) & 0xFFFFFF, rgb(window_ground));

    fx.window().setLightView(false);
    fx.click(u"Command3"_qs);
    QCOMPARE(meter_shown(fx), dark_meter);
    QCOMPARE(fx.control<QLabel>(u"Verdict"_qs)->palette().color(QPalette::Window),
             QColor(Qt::black));
    QCOMPARE(fx.control<QLabel>(u"Unit"_qs)->palette().color(QPalette::WindowText),
             QColor(Qt::white));
}

namespace {

struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// The light view's white ground lies under every control but lets the window paint too: the
// browser's page takes its progress indicator away at the window's own first painting.
void TestPracticeWindow::the_light_window_paints_itself() {
    PracticeFixture fx({8350});
    fx.window().setLightView(true);
    PaintCount count;
    fx.window().installEventFilter(&count);
    fx.window().repaint();
    QVERIFY(count.paints > 0);
}

QTEST_MAIN(TestPracticeWindow)
#include "tst_practice_window.moc"
