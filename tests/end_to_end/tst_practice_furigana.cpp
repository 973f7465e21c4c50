/*
 * Plays the practice window through its own controls with furigana switched on, and at each stage
 * passes the whole window to a fault finder that returns a list of strings. Each test builds its
 * own fixtures, scripted with the quantities to be asked, so no window state passes from one test
 * to another. Faults are gathered in a list and checked after the play, so one run reports several
 * stages together. The last test compares pictures of the window instead, taken before furigana
 * goes on and after it goes off.
 */
#include <QApplication>
#include <QTest>
#include <set>

#include "controls/ruby.h"
#include "controls/ruby_label.h"
#include "furigana_faults.h"
#include "practice_fixture.h"
#include "range_numbers.h"

namespace {

using furigana_faults::Look;

// Looks for both unread and cut texts unless told otherwise; own_texts_are_read asks for the
// unread ones alone. The phase tells the stages of a test apart.
QStringList faults(QWidget& window, const QString& phase, Look look = Look::UnreadOrCut) {
    return furigana_faults::find(window, phase, look);
}

}  // namespace

class TestPracticeFurigana : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any fixture opens a window. off_again_is_as_before compares grabs pixel
    // for pixel, so a caret drawn in one and missing from the other would fail it.
    void initTestCase() {
        use_fusion_style();
        steady_caret();
    }

    // The texts the window writes itself, its table's and its questions' lines, read in full.
    void own_texts_are_read() {
        PracticeFixture fx({8350});
        fx.click(u"Furigana"_qs);
        QStringList found = faults(fx.window(), u"asked"_qs, Look::Unread);
        fx.connect(k300V);
        found << faults(fx.window(), u"on 300V"_qs, Look::Unread);
        fx.connect(k15V);
        found << faults(fx.window(), u"on 15V"_qs, Look::Unread);
        // Switched off by the setter this time, not by the button, so the button's checked state
        // has to follow the window. The faults in the list were gathered while furigana was on.
        fx.window().setFurigana(false);
        QVERIFY(!fx.control(u"Furigana"_qs)->isChecked());
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Every phase of a round, with ふりがな switched on by its button, as a pupil would.
    void every_text_is_read_data() {
        QTest::addColumn<const meter::Instrument*>("instrument");
        QTest::newRow("voltmeter") << &meter::kVoltmeter;
        QTest::newRow("ammeter") << &meter::kAmmeter;
    }
    // Three questions on one quantity give the three marks: the middle terminal read right, the
    // largest read fair, then a wrong entry. The smallest terminal comes before any entry, because
    // a marked question keeps its terminal.
    void every_text_is_read() {
        QFETCH(const meter::Instrument*, instrument);
        // The largest terminal, the smallest, and the one between.
        const auto order = reading::largest_first(*instrument);
        // 16.7 divisions of the middle terminal: on 15V, 500 × 167 / 10 = 8350, or 8.35 V, which
        // is past the end of 3V and still readable on 300V. Multiplying first keeps the tenth in
        // whole numbers.
        const reading::Quanta quantity = reading::division_quanta(*instrument, order[1]) * 167 / 10;
        PracticeFixture fx({quantity, quantity, quantity}, *instrument);
        fx.click(u"Furigana"_qs);
        QVERIFY(fx.window().furigana());
        QStringList found = faults(fx.window(), u"asked"_qs);
        fx.connect(order[2]);
        found << faults(fx.window(), u"off the scale"_qs);
        fx.connect(order[1]);
        found << faults(fx.window(), u"connected"_qs);
        // The same quantity is read to a different place on each terminal, so the entry comes from
        // the worked reading for that terminal and not from the quantity itself.
        const auto reading_of = [&](int range_no) {
            return reading::format_reading(
                *instrument, reading::work_reading(*instrument, quantity, range_no).reading,
                range_no);
        };
        fx.enter(reading_of(order[1]));
        found << faults(fx.window(), u"right"_qs);
        fx.click(u"Command3"_qs);
        fx.connect(order[0]);
        fx.enter(reading_of(order[0]));
        found << faults(fx.window(), u"fair"_qs);
        fx.click(u"Command3"_qs);
        fx.connect(order[1]);
        // A lone point is no number and leaves the question open, so the 0 entered next is still
        // marked on this third question.
        fx.control<QLineEdit>(u"Text8"_qs)->setText(u"."_qs);
        fx.click(u"Command4"_qs);
        found << faults(fx.window(), u"not a number"_qs);
        fx.enter(u"0"_qs);
        found << faults(fx.window(), u"wrong"_qs);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // Each kind of mistake has its own lines, the longest of what the window says: every one
    // of them read in full, in its band, and the round's summary of them all at the end.
    void every_mistake_is_read() {
        struct Wrong {
            const meter::Instrument* instrument;
            reading::Quanta quantity;
            int range_no;
            const char* entry;
        };
        // 8.35 V on 15V and 170 mA on 500mA, each read wrong in one of the ways a pupil does.
        const Wrong wrongs[] = {
            {&meter::kVoltmeter, 8350, k15V, "8.4"},   {&meter::kVoltmeter, 8350, k15V, "8.00"},
            {&meter::kVoltmeter, 8350, k15V, "16.7"},  {&meter::kVoltmeter, 8350, k15V, "167"},
            {&meter::kVoltmeter, 8350, k15V, "83.5"},  {&meter::kVoltmeter, 8350, k15V, "8.85"},
            {&meter::kVoltmeter, 8350, k15V, "5.00"},  {&meter::kAmmeter, 17000, k500mA, "0.170"},
            {&meter::kAmmeter, 17000, k500mA, "1.70"}, {&meter::kAmmeter, 17000, k5A, "170"},
        };
        // Filled across both instruments and compared only after the loop. A set keeps one of each
        // kind, so two rows with the same mistake cannot make up for a missing one.
        std::set<marking::Mistake> kinds;
        for (const meter::Instrument* instrument : {&meter::kVoltmeter, &meter::kAmmeter}) {
            std::vector<reading::Quanta> quantities;
            for (const Wrong& w : wrongs) {
                if (w.instrument == instrument) quantities.push_back(w.quantity);
            }
            // The voltmeter has seven rows and the ammeter three; the first quantity is repeated
            // until the round is full.
            while (quantities.size() < std::size_t{lesson::kQuestions})
                quantities.push_back(quantities.front());
            std::vector<float> values;
            // Each quantity becomes the values that draw it, laid end to end in the order of the
            // rows. The play below must keep that order, or an entry would be diagnosed against
            // another question's quantity.
            for (const reading::Quanta q : quantities) {
                const auto pair = reading::values_drawing(*instrument, q);
                values.insert(values.end(), pair.begin(), pair.end());
            }
            PracticeFixture fx(PracticeFixture::Scripted{values}, *instrument);
            fx.click(u"Furigana"_qs);
            QStringList found;
            int asked = 0;
            const auto play = [&](int range_no, const QString& entry) {
                fx.connect(range_no);
                fx.enter(entry);
                // Looked at before 次 is pressed, while the explanation still shows. The
                // instrument's name and the entry lead a fault back to its row.
                found << faults(fx.window(), QString::fromUtf8(instrument->name) + entry);
                fx.click(u"Command3"_qs);
                ++asked;
            };
            for (const Wrong& w : wrongs) {
                if (w.instrument != instrument) continue;
                const auto entry = reading::read_entry(QString::fromUtf8(w.entry));
                // The entry is used without a check, so every text in the table must parse as a
                // number.
                kinds.insert(marking::diagnose(*instrument, *entry, w.quantity, w.range_no).kind);
                play(w.range_no, QString::fromUtf8(w.entry));
            }
            while (asked < lesson::kQuestions) play(k15V, u"8.35"_qs);
            QCOMPARE(fx.model().phase(), practice::PracticeModel::Phase::Over);
            found << faults(fx.window(), u"summary"_qs);
            // A failure here leaves the test at once, so the ammeter is not played when the
            // voltmeter's round has faults.
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        }
        QCOMPARE(kinds.size(), std::size_t{marking::kMistakeKinds});
    }

    // Switched off again, the window is the one it was before, pixel for pixel: connected, after
    // a wrong entry with its worked reading, and at the summary, which is written anew.
    void off_again_is_as_before_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("entry");
        // The first column counts the questions played through before the grab, and an empty entry
        // leaves the question unmarked.
        QTest::newRow("connected") << 0 << QString();
        QTest::newRow("marked ×") << 0 << u"8.85"_qs;
        QTest::newRow("summary") << lesson::kQuestions << QString();
    }
    void off_again_is_as_before() {
        QFETCH(int, questions);
        QFETCH(QString, entry);
        PracticeFixture fx({8350});
        for (int q = 0; q < questions; ++q) {
            fx.connect(k15V);
            // 8.35 V is 16.7 divisions of 15V and 8.85 is 17.7, so every question ends in a
            // mistake and the summary has one to list.
            fx.enter(u"8.85"_qs);
            fx.click(u"Command3"_qs);
        }
        // After a full round the terminals are disabled, so only the rows still in their first
        // question connect one.
        if (questions == 0) fx.connect(k15V);
        if (!entry.isEmpty()) fx.enter(entry);
        const QImage before = fx.window().grab().toImage();
        fx.click(u"Furigana"_qs);
        // Without this check, a button that did nothing would pass the final comparison.
        QVERIFY(fx.window().grab().toImage() != before);
        QCOMPARE(fx.window().designSize(), practice::PracticeLayout::kRubySize);
        fx.click(u"Furigana"_qs);
        QVERIFY(!fx.window().furigana());
        QCOMPARE(fx.window().designSize(), practice::PracticeLayout::kClientSize);
        QCOMPARE(fx.window().grab().toImage(), before);
    }
};

// The test class is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestPracticeFurigana)
#include "tst_practice_furigana.moc"
