#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <set>

#include "circuit/placement.h"
#include "program_run.h"
#include "worksheet/wiring_sheet.h"
#include "worksheet/worksheet.h"

// The sheet of wiring questions as a teacher gets it from the command line, its key read back
// with poppler's pdftotext and checked against what the placement's solver makes of each drawn
// circuit, worked out here afresh.
class TestWiringSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void right_choices_data();
    void right_choices();
    void key_is_what_the_circuits_do_data();
    void key_is_what_the_circuits_do();
    void questions_worth_asking_data();
    void questions_worth_asking();
    void same_seed_same_bytes();
    void refused_data();
    void refused();

private:
    QTemporaryDir dir_;
};

namespace {

using circuit::Meter;
using circuit::Outcome;
using circuit::Placement;

const QString kLetters[] = {u"ア"_qs, u"イ"_qs, u"ウ"_qs, u"エ"_qs};

using Run = ProgramRun;

QString unbroken(QString text) { return text.remove(QRegularExpression(u"[\\s\\x{3000}]"_qs)); }

bool right(const circuit::Circuit& c, const circuit::Question& q, const Placement& p) {
    return circuit::place(c, q, p).outcome == Outcome::Right;
}

// The right answers to 問1 as the key should print them: each wire the ammeter, + lead toward
// the source's +, reads the asked current on; each pair of points the voltmeter reads the asked
// voltage across, with the point of its + terminal marked.
std::set<QString> expected_choices(const worksheet::ChoiceQuestion& q) {
    std::set<QString> answers;
    const int n = static_cast<int>(q.marked.size());
    for (int i = 0; i < n; ++i) {
        const int at = q.marked[static_cast<std::size_t>(i)];
        if (q.meter == Meter::Ammeter) {
            if (right(q.circuit, q.question, Placement::into_wire(q.circuit, q.meter, at, true)))
                answers.insert(kLetters[i]);
            continue;
        }
        for (int j = i + 1; j < n; ++j) {
            const int other = q.marked[static_cast<std::size_t>(j)];
            if (right(q.circuit, q.question, Placement::across(q.meter, at, other)))
                answers.insert(kLetters[i] + u"（＋）と"_qs + kLetters[j]);
            if (right(q.circuit, q.question, Placement::across(q.meter, other, at)))
                answers.insert(kLetters[i] + u"と"_qs + kLetters[j] + u"（＋）"_qs);
        }
    }
    return answers;
}

// The numbered answer lines of one part of the key, （1）… in order.
QStringList numbered_lines(const QString& key, const QString& from, const QString& to) {
    const qsizetype start = key.indexOf(from);
    const qsizetype end = to.isEmpty() ? key.size() : key.indexOf(to, start);
    QStringList lines;
    static const QRegularExpression line(u"^\\s*（(\\d)）(.*)$"_qs,
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(key.mid(start, end - start)); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() != lines.size() + 1) return {};
        lines << m.captured(2).trimmed();
    }
    return lines;
}

worksheet::Options wiring(const QString& instrument, std::uint32_t seed) {
    worksheet::Options options;
    options.instruments = *worksheet::parse_instruments(instrument);
    options.seed = seed;
    options.connect = true;
    return options;
}

}  // namespace

void TestWiringSheet::initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY2(run_program(u"pdftotext"_qs, {u"-v"_qs}).code == 0,
             "pdftotext is needed (poppler-utils)");
}

void TestWiringSheet::right_choices_data() {
    QTest::addColumn<circuit::Shape>("shape");
    QTest::addColumn<int>("asked");  // 0: the first part, 1: the second
    QTest::addColumn<bool>("ammeter");
    QTest::addColumn<std::vector<int>>("marked");
    QTest::addColumn<QStringList>("right");

    // make_circuit's numbering. In series: wires 1, 3, 5 (between the parts) and 7; the first
    // part from node 4 to 6, the second from 7 to 5, 6 and 7 joined by a wire. In parallel:
    // wires 1 and 3 before the split, 4 and 6 round the first part's branch, 7 and 9 round the
    // second's, 10 after the join.
    using circuit::Shape;
    QTest::newRow("series: every wire of the loop")
        << Shape::Series << 0 << true << std::vector<int>{1, 3, 5, 7}
        << QStringList{u"ア"_qs, u"イ"_qs, u"ウ"_qs, u"エ"_qs};
    QTest::newRow("parallel: the first part's branch alone")
        << Shape::Parallel << 0 << true << std::vector<int>{3, 4, 6, 7}
        << QStringList{u"イ"_qs, u"ウ"_qs};
    QTest::newRow("parallel: the second part's branch alone")
        << Shape::Parallel << 1 << true << std::vector<int>{4, 7, 9, 10}
        << QStringList{u"イ"_qs, u"ウ"_qs};
    QTest::newRow("series: across the first part, + on the source's + side")
        << Shape::Series << 0 << false << std::vector<int>{4, 6, 7, 5}
        << QStringList{u"ア（＋）とイ"_qs, u"ア（＋）とウ"_qs};
    QTest::newRow("series: across the second part, through the wire between")
        << Shape::Series << 1 << false << std::vector<int>{4, 6, 7, 5}
        << QStringList{u"イ（＋）とエ"_qs, u"ウ（＋）とエ"_qs};
}

// The right places of small circuits, as the textbook gives them: in series the ammeter goes
// anywhere in the loop, in parallel only into the asked part's branch; the voltmeter goes across
// the part, its + terminal on the side of the source's +, a plain wire changing nothing.
void TestWiringSheet::right_choices() {
    QFETCH(circuit::Shape, shape);
    QFETCH(int, asked);
    QFETCH(bool, ammeter);
    QFETCH(std::vector<int>, marked);
    QFETCH(QStringList, right);

    worksheet::ChoiceQuestion q;
    q.circuit = circuit::make_circuit(shape, {},
                                      {{circuit::PartKind::Bulb, u"豆電球A"_qs},
                                       {circuit::PartKind::Resistor, u"抵抗器B"_qs, 20}});
    q.meter = ammeter ? Meter::Ammeter : Meter::Voltmeter;
    q.question = {
        ammeter ? circuit::Quantity::Current : circuit::Quantity::Voltage,
        q.circuit.indices_of(circuit::ElementKind::Part).at(static_cast<std::size_t>(asked))};
    q.marked = marked;
    QStringList found;
    for (const worksheet::RightChoice& c : worksheet::right_choices(q))
        found << worksheet::choice_text(c);
    found.sort();
    right.sort();
    QCOMPARE(found, right);
}

void TestWiringSheet::key_is_what_the_circuits_do_data() {
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<QString>("title");

    const QString both = u"電流計・電圧計のつなぎ方　プリント"_qs;
    QTest::newRow("ammeters") << u"ammeter"_qs << 1U << u"電流計のつなぎ方　プリント"_qs;
    QTest::newRow("ammeters, another seed")
        << u"ammeter"_qs << 20U << u"電流計のつなぎ方　プリント"_qs;
    QTest::newRow("voltmeters") << u"voltmeter"_qs << 2U << u"電圧計のつなぎ方　プリント"_qs;
    QTest::newRow("voltmeters, another seed")
        << u"voltmeter"_qs << 31U << u"電圧計のつなぎ方　プリント"_qs;
    QTest::newRow("both") << u"mixed"_qs << 3U << both;
    QTest::newRow("both, another seed") << u"mixed"_qs << 44U << both;
}

// Page 1 is the pupil's: the title, the fields, three kinds of question and nothing of the key.
// Page 2 lists for 問1 exactly the letters whose placement is right, for 問2 ○ exactly where the
// drawn connection is right, and 問3's words, with the seed in the footer.
void TestWiringSheet::key_is_what_the_circuits_do() {
    QFETCH(QString, instrument);
    QFETCH(std::uint32_t, seed);
    QFETCH(QString, title);

    const QString pdf = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".pdf"_qs);
    const Run made = run_trainer({u"--worksheet"_qs, pdf, u"--connect"_qs, u"--instrument"_qs,
                                  instrument, u"--seed"_qs, QString::number(seed)});
    QVERIFY2(made.code == 0, made.err.toUtf8().constData());

    const QString sheet = pdf_page_text(pdf, 1);
    QCOMPARE(unbroken(sheet.section(u'\n', 0, 0)), unbroken(title));
    QVERIFY2(sheet.contains(QRegularExpression(u"\\n\\s*年\\s+組\\s+番\\s+名前\\n"_qs)),
             qPrintable(sheet.left(200)));
    const QString flat = unbroken(sheet);
    for (const QString& asked :
         {u"問1"_qs, u"問2"_qs, u"問3"_qs, u"電流計は、はかる部分に（①）につなぐ。"_qs}) {
        QVERIFY2(flat.contains(asked), qPrintable(asked));
    }
    for (const QString& teachers : {u"シード"_qs, u"--seed"_qs, u"答え"_qs, u"直列（"_qs,
                                    u"正しいつなぎ方"_qs, u"（＋）"_qs}) {
        QVERIFY2(!flat.contains(teachers), qPrintable(teachers));
    }

    const worksheet::WiringSheet questions = worksheet::wiring_sheet(wiring(instrument, seed));
    const QString key = pdf_page_text(pdf, 2);
    QVERIFY2(key.contains(u"シード %1"_qs.arg(seed)) &&
                 key.contains(u"--connect --instrument %1 --seed %2"_qs.arg(instrument).arg(seed)),
             qPrintable(key.right(200)));

    const QStringList choices = numbered_lines(key, u"問1"_qs, u"問2"_qs);
    QCOMPARE(choices.size(), qsizetype{worksheet::kChoiceQuestions});
    for (int i = 0; i < worksheet::kChoiceQuestions; ++i) {
        const auto& q = questions.choices[static_cast<std::size_t>(i)];
        const QStringList listed = choices[i].split(u"、"_qs);
        const std::set<QString> printed(listed.begin(), listed.end());
        QVERIFY2(printed.size() == static_cast<std::size_t>(listed.size()), qPrintable(choices[i]));
        QVERIFY2(printed == expected_choices(q),
                 qPrintable(u"問1（%1）: %2"_qs.arg(i + 1).arg(choices[i])));
    }

    const QStringList judged = numbered_lines(key, u"問2"_qs, u"問3"_qs);
    QCOMPARE(judged.size(), qsizetype{worksheet::kJudgedQuestions});
    for (int i = 0; i < worksheet::kJudgedQuestions; ++i) {
        const auto& q = questions.judged[static_cast<std::size_t>(i)];
        const bool is_right = right(q.circuit, q.question, q.placement);
        QVERIFY2(judged[i].startsWith(is_right ? u"○"_qs : u"×"_qs),
                 qPrintable(u"問2（%1）: %2"_qs.arg(i + 1).arg(judged[i])));
    }
    // A wrong connection is explained by what it does: a reversed meter by its terminals, one on
    // another part by that part's name.
    for (int i = 0; i < worksheet::kJudgedQuestions; ++i) {
        const auto& q = questions.judged[static_cast<std::size_t>(i)];
        const circuit::Result r = circuit::place(q.circuit, q.question, q.placement);
        if (r.outcome == Outcome::Reversed) QVERIFY(judged[i].contains(u"逆"_qs));
        if (r.outcome == Outcome::OtherPart) {
            QVERIFY(judged[i].contains(
                q.circuit.elements.at(static_cast<std::size_t>(r.reads_part)).name));
        }
    }

    const QString rule = unbroken(key.mid(key.indexOf(u"問3"_qs)));
    QVERIFY2(rule.startsWith(u"問3①直列②並列③＋"_qs), qPrintable(rule));
}

void TestWiringSheet::questions_worth_asking_data() {
    QTest::addColumn<QString>("instrument");
    QTest::newRow("ammeters") << u"ammeter"_qs;
    QTest::newRow("voltmeters") << u"voltmeter"_qs;
    QTest::newRow("both") << u"mixed"_qs;
}

// Over many seeds: every 問1 has a right letter and, in parallel, a wrong one too; 問2 shows the
// right connection and a mistake on every sheet, only the mistakes pupils make, a right one only
// on the asked part or in its line; the meters are the sheet's; no question is asked twice.
void TestWiringSheet::questions_worth_asking() {
    QFETCH(QString, instrument);
    const std::set<Outcome> shown{Outcome::Right, Outcome::Reversed, Outcome::AmmeterAcross,
                                  Outcome::VoltmeterInSeries, Outcome::OtherPart};
    std::set<Meter> meters;
    std::set<Outcome> outcomes;
    const Meter only = instrument == u"voltmeter"_qs ? Meter::Voltmeter : Meter::Ammeter;
    for (std::uint32_t seed = 0; seed < 150; ++seed) {
        const worksheet::WiringSheet sheet = worksheet::wiring_sheet(wiring(instrument, seed));
        const QString where = u"seed %1"_qs.arg(seed);
        QCOMPARE(sheet.choices.size(), std::size_t{worksheet::kChoiceQuestions});
        QCOMPARE(sheet.judged.size(), std::size_t{worksheet::kJudgedQuestions});
        for (const auto& q : sheet.choices) {
            meters.insert(q.meter);
            QCOMPARE(q.marked.size(), std::size_t{worksheet::kLetters});
            const std::size_t rights = expected_choices(q).size();
            QVERIFY2(rights > 0, qPrintable(where));
            if (q.circuit.shape == circuit::Shape::Parallel)
                QVERIFY2(rights < q.marked.size(), qPrintable(where));
        }
        int right_ones = 0;
        for (std::size_t i = 0; i < sheet.judged.size(); ++i) {
            const auto& q = sheet.judged[i];
            meters.insert(q.placement.meter);
            if (instrument != u"mixed"_qs) QVERIFY(q.placement.meter == only);
            const Outcome o = circuit::place(q.circuit, q.question, q.placement).outcome;
            QVERIFY2(shown.count(o) == 1, qPrintable(where));
            outcomes.insert(o);
            if (o == Outcome::Right) {
                ++right_ones;
                const auto& part = q.circuit.elements.at(static_cast<std::size_t>(q.question.part));
                const std::set<int> ends{part.a, part.b};
                const bool on_the_part = ends == std::set<int>{q.placement.plus, q.placement.minus};
                QVERIFY2(q.placement.wire >= 0 || on_the_part, qPrintable(where));
            }
            for (std::size_t j = 0; j < i; ++j) {
                const auto& p = sheet.judged[j];
                const bool same =
                    p.placement.wire == q.placement.wire && p.placement.plus == q.placement.plus &&
                    p.placement.minus == q.placement.minus &&
                    p.placement.meter == q.placement.meter && p.question.part == q.question.part &&
                    p.circuit.shape == q.circuit.shape &&
                    std::equal(p.circuit.elements.begin(), p.circuit.elements.end(),
                               q.circuit.elements.begin(), q.circuit.elements.end(),
                               [](const circuit::Element& a, const circuit::Element& b) {
                                   return a.kind == b.kind && a.name == b.name &&
                                          a.part == b.part && a.source == b.source;
                               });
                QVERIFY2(!same, qPrintable(where));
            }
        }
        QVERIFY2(right_ones >= 1 && right_ones < worksheet::kJudgedQuestions, qPrintable(where));
    }
    QCOMPARE(meters.size(), std::size_t{instrument == u"mixed"_qs ? 2U : 1U});
    // Over so many sheets every mistake of the sheet's meters turns up.
    QCOMPARE(outcomes.size(), std::size_t{instrument == u"mixed"_qs ? 5U : 4U});
}

// The same seed gives the same bytes, from the program and from the library the browser uses;
// another seed another sheet.
void TestWiringSheet::same_seed_same_bytes() {
    const auto make = [this](const QString& name, const QString& seed) {
        const QString pdf = dir_.filePath(name);
        const Run made = run_trainer({u"--connect"_qs, u"--worksheet"_qs, pdf, u"--seed"_qs, seed,
                                      u"--instrument"_qs, u"mixed"_qs});
        QFile file(pdf);
        return made.code == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray first = make(u"first.pdf"_qs, u"42"_qs);
    QVERIFY(!first.isEmpty());
    QTest::qWait(1100);  // into another second of the clock, which the file must not show
    QCOMPARE(make(u"again.pdf"_qs, u"42"_qs), first);
    QCOMPARE(worksheet::pdf(wiring(u"mixed"_qs, 42)), first);
    QVERIFY(make(u"other.pdf"_qs, u"43"_qs) != first);
}

void TestWiringSheet::refused_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said");

    const QString sheet = dir_.filePath(u"refused.pdf"_qs);
    QTest::newRow("meters") << QStringList{u"--worksheet"_qs, sheet, u"--connect"_qs,
                                           u"--meters"_qs, u"4"_qs}
                            << u"--meters は、つなぎ方のプリント（--connect）では使えません。"_qs;
    QTest::newRow("needles on ticks")
        << QStringList{u"--on-ticks"_qs, u"--connect"_qs, u"--worksheet"_qs, sheet}
        << u"--on-ticks は、つなぎ方のプリント（--connect）では使えません。"_qs;
    QTest::newRow("an instrument it has not")
        << QStringList{u"--worksheet"_qs, sheet, u"--connect"_qs, u"--instrument"_qs,
                       u"ohmmeter"_qs}
        << u"--instrument には"_qs;
}

// Refused with a message in Japanese that names the option, exit code 1, and no sheet written.
void TestWiringSheet::refused() {
    QFETCH(QStringList, options);
    QFETCH(QString, said);

    const Run r = run_trainer(options);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(said), r.err.toUtf8().constData());
    QVERIFY(!QFile::exists(dir_.filePath(u"refused.pdf"_qs)));
}

QTEST_MAIN(TestWiringSheet)
#include "tst_wiring_sheet.moc"
