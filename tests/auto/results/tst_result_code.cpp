/*
 * Checks that a round's result survives being turned into a short code and back, and that wrong
 * codes are turned away. Data slots fill tables of results or typed codes, and the test slots pass
 * them through results::encode and results::decode and compare what comes out. The helpers in the
 * unnamed namespace build the input: states() lists what one question can be, sample() gives a
 * result for a day, and round_trip() goes through both conversions. The last two tests run the
 * page's script in node, compare its output with the program's, and are skipped where node is not
 * found.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <random>

#include "results/report.h"
#include "results/result_code.h"
#include "wiring/wiring_result.h"

using results::Activity;
using results::Instrument;
using results::Mark;
using results::Question;
using results::Result;

// The code a pupil copies: every result a round can end in comes back from it as it was, a
// slip of the pupil's hand is refused, and the teacher's table, CSV and page say the same.
class TestResultCode : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds tests by looking at the private slots. A slot ending in _data is run first and
    // fills the table for the slot of the same name without the ending, which then runs once per
    // row, so both names have to change together.
    void every_state_of_every_question_round_trips_data();
    void every_state_of_every_question_round_trips();
    void every_mark_pattern_round_trips();
    void codes_stay_as_they_were_made_data();
    void codes_stay_as_they_were_made();
    void what_the_code_cannot_carry_data();
    void what_the_code_cannot_carry();
    void mistyped_codes_refused_data();
    void mistyped_codes_refused();
    void every_single_change_and_swap_refused();
    void typed_as_a_pupil_types_data();
    void typed_as_a_pupil_types();
    void dates_over_the_range();
    void table_and_csv();
    void page_decodes_as_the_program();
    void page_names_the_kinds_as_the_program();
};

namespace {

// The states a question takes, in the order the code counts them.
std::vector<Question> states(Activity activity) {
    // Right and Fair have to stay the first two entries: every_mark_pattern_round_trips skips
    // exactly two to get at the wrong ones.
    std::vector<Question> all{{Mark::Right}, {Mark::Fair}};
    // The kinds of the practice are the first ones of the full list, so a smaller bound is enough
    // to leave out those that only a connection round can have, such as kZeroNotSet.
    const int kinds =
        activity == Activity::Practice ? results::kPracticeReadingKinds : results::kReadingKinds;
    for (int k = 0; k < kinds; ++k) all.push_back({Mark::Wrong, k});
    if (activity == Activity::Wiring) {
        // Starts at 1 because connection 0 is a right connection, which is no mistake. The reading
        // is -1 here, since a miswired question carries no kind of reading mistake.
        for (int k = 1; k < results::kConnectionKinds; ++k) all.push_back({Mark::Wrong, -1, k});
    }
    return all;
}

// NODE_PROGRAM is a string literal set by the build. CMake's find_program leaves a value ending in
// -NOTFOUND when it finds nothing, so both that and an empty text count as no node.
bool node_missing() {
    return QStringLiteral(NODE_PROGRAM).isEmpty() ||
           QStringLiteral(NODE_PROGRAM).endsWith(u"-NOTFOUND"_qs);
}

// A missing key or a value that is no array gives an empty list here, so a page that lacks the
// names fails in the comparison with a readable message.
QStringList strings(const QJsonValue& array) {
    QStringList list;
    for (const QJsonValue& v : array.toArray()) list << v.toString();
    return list;
}

template <std::size_t N>
QStringList strings(const std::array<QString, N>& names) {
    return QStringList(names.begin(), names.end());
}

// Stops the whole program with qFatal instead of failing one row, because QVERIFY and its kin
// contain a bare return and cannot be used in a function that returns a value. Call it only with
// results the code can carry; for others test encode() directly.
Result round_trip(const Result& r) {
    const std::optional<QString> code = results::encode(r);
    if (!code) qFatal("no code for a result the code carries");
    const results::Decoded d = results::decode(*code);
    if (!d.result) qFatal("%s", qPrintable(d.refusal));
    return *d.result;
}

// The questions keep their default values, which the code can carry: dates_over_the_range sends
// such a result through round_trip() unchanged.
Result sample(Activity activity, Instrument instrument, int day) {
    Result r;
    r.activity = activity;
    r.instrument = instrument;
    r.day = day;
    return r;
}

// Every question ○, voltmeter, practice, on the first day: the smallest value of all.
const char* const kAllRight = "0000-0000-0000";

// The check is the last character. It becomes 0, or 1 where it already was 0, so the outcome
// differs from the code given in every case: 001B-69YQ-ZV86 turns into 001B-69YQ-ZV80.
QString with_check_changed(QString code) {
    const QChar last = code.back();
    code.back() = last == u'0' ? u'1' : u'0';
    return code;
}

}  // namespace

void TestResultCode::every_state_of_every_question_round_trips_data() {
    QTest::addColumn<Activity>("activity");
    QTest::addColumn<Instrument>("instrument");
    QTest::newRow("practice, voltmeter") << Activity::Practice << Instrument::Voltmeter;
    QTest::newRow("practice, ammeter") << Activity::Practice << Instrument::Ammeter;
    QTest::newRow("connection, voltmeter") << Activity::Wiring << Instrument::Voltmeter;
    QTest::newRow("connection, ammeter") << Activity::Wiring << Instrument::Ammeter;
}

// Each state in each place, the other questions in every other state by turns, so that no
// question's state leaks into its neighbour's.
void TestResultCode::every_state_of_every_question_round_trips() {
    QFETCH(Activity, activity);
    QFETCH(Instrument, instrument);
    const std::vector<Question> all = states(activity);
    for (int q = 0; q < lesson::kQuestions; ++q) {
        for (std::size_t s = 0; s < all.size(); ++s) {
            Result r =
                sample(activity, instrument, static_cast<int>((q * 97 + s * 31) % results::kDays));
            // Neighbouring places lie five states apart. With s = 0, places 0, 1 and 2 take the
            // indices 1, 6 and 11, each wrapped at the number of states. Place q is filled too and
            // then overwritten below with the state under test.
            for (int o = 0; o < lesson::kQuestions; ++o)
                r.questions[static_cast<std::size_t>(o)] =
                    all[(s + static_cast<std::size_t>(o) * 5 + 1) % all.size()];
            r.questions[static_cast<std::size_t>(q)] = all[s];
            QCOMPARE(round_trip(r), r);
        }
    }
    // The largest of them, every question in the last state, on the last day.
    Result last = sample(activity, instrument, results::kDays - 1);
    // All parts stand at their highest value at once, which is where a number too small to hold
    // the result would overflow.
    last.questions.fill(all.back());
    QCOMPARE(round_trip(last), last);
}

// Goes through all 3^10 = 59049 ways to mark ten questions, once for each activity. The kind of
// each mistake and the day are drawn at random, and the fixed seed makes a failing pattern come up
// again on the next run.
void TestResultCode::every_mark_pattern_round_trips() {
    std::mt19937 random(7);
    for (const Activity activity : {Activity::Practice, Activity::Wiring}) {
        const std::vector<Question> all = states(activity);
        // Drops Right and Fair, the first two of states(), so that only mistakes are drawn from.
        std::vector<Question> wrong(all.begin() + 2, all.end());
        for (int pattern = 0; pattern < 59049; ++pattern) {
            Result r = sample(activity, pattern % 2 ? Instrument::Ammeter : Instrument::Voltmeter,
                              static_cast<int>(random() % results::kDays));
            int p = pattern;
            for (Question& q : r.questions) {
                // Reads the pattern as a number in base 3, lowest digit first. Pattern 5 is 2 + 1
                // × 3, so the first question is wrong, the second fair and the other eight right.
                const int mark = p % 3;
                p /= 3;
                q = mark == 0   ? Question{Mark::Right}
                    : mark == 1 ? Question{Mark::Fair}
                                : wrong[random() % wrong.size()];
            }
            const Result back = round_trip(r);
            if (back != r) QFAIL(qPrintable(u"pattern %1"_qs.arg(pattern)));
        }
    }
}

// A code a pupil wrote down last year still reads as it did: the layout of the code is fixed.
void TestResultCode::codes_stay_as_they_were_made_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("line");

    QTest::newRow("every question right, on the first day")
        << QString::fromLatin1(kAllRight)
        << u"電圧計の読み方 練習 ○10 △0 ×0 コード 0000-0000-0000"_qs;
    QTest::newRow("a practice round")
        << u"001B-69YQ-ZV86"_qs << u"電圧計の読み方 練習 ○5 △2 ×3 コード 001B-69YQ-ZV86"_qs;
    QTest::newRow("a connection round on the last day")
        << u"1WWC-S1Q8-YCKB"_qs << u"電流計のつなぎ方 練習 ○1 △4 ×5 コード 1WWC-S1Q8-YCKB"_qs;
}

void TestResultCode::codes_stay_as_they_were_made() {
    QFETCH(QString, code);
    QFETCH(QString, line);
    const results::Decoded d = results::decode(code);
    QVERIFY2(d.result, qPrintable(d.refusal));
    // copy_line() gets only the decoded result, so the code at the end of the line has been made
    // afresh. The row therefore fixes both directions: what the code means and how that result is
    // written.
    QCOMPARE(results::copy_line(*d.result), line);
}

void TestResultCode::what_the_code_cannot_carry_data() {
    QTest::addColumn<Result>("result");
    const Result practice = sample(Activity::Practice, Instrument::Voltmeter, 100);
    const Result connection = sample(Activity::Wiring, Instrument::Ammeter, 100);
    // Changes one question, the fourth, and leaves the others at their defaults, so the refusal
    // can only come from the question given in the row.
    const auto with = [](Result r, Question q) {
        r.questions[3] = q;
        return r;
    };
    QTest::newRow("the day before the first")
        << sample(Activity::Practice, Instrument::Voltmeter, -1);
    QTest::newRow("the day after the last")
        << sample(Activity::Practice, Instrument::Voltmeter, results::kDays);
    // The rows from here on fix which combinations make sense: a wrong question has exactly one
    // kind, either of reading or of connection, and a question that is not wrong has none.
    QTest::newRow("× without its kind") << with(practice, {Mark::Wrong});
    QTest::newRow("○ with a kind") << with(practice, {Mark::Right, 2});
    QTest::newRow("the zero in the practice")
        << with(practice, {Mark::Wrong, results::kZeroNotSet});
    QTest::newRow("a connection in the practice") << with(practice, {Mark::Wrong, -1, 1});
    QTest::newRow("miswired with its reading") << with(connection, {Mark::Wrong, 2, 1});
    QTest::newRow("miswired but ○") << with(connection, {Mark::Right, -1, 1});
    // The CSV names seven mistakes of connection, counted from 1, and ten of reading, counted from
    // 0. So 8 and, in the next row, 10 are the first numbers past the end.
    QTest::newRow("no such connection") << with(connection, {Mark::Wrong, -1, 8});
    QTest::newRow("no such reading") << with(connection, {Mark::Wrong, 10});
}

// The three functions have to agree. For such a result copy_line() still gives a line, but one
// without the word コード, so a pupil is not handed a code that cannot be read back.
void TestResultCode::what_the_code_cannot_carry() {
    QFETCH(Result, result);
    QVERIFY(!results::carried(result));
    QVERIFY(!results::encode(result));
    QVERIFY(!results::copy_line(result).contains(u"コード"_qs));
}

void TestResultCode::mistyped_codes_refused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");

    // 001B-69YQ-ZV86 mistyped.
    QTest::newRow("one character changed") << u"001B-69YQ-ZW86"_qs << u"打ちまちがい"_qs;
    QTest::newRow("two neighbours swapped") << u"001B-96YQ-ZV86"_qs << u"打ちまちがい"_qs;
    // The second and the ninth character, 0 and Z, have changed places.
    QTest::newRow("two far apart swapped") << u"0Z1B-69YQ-0V86"_qs << u"打ちまちがい"_qs;
    QTest::newRow("the check changed")
        << with_check_changed(u"001B-69YQ-ZV86"_qs) << u"打ちまちがい"_qs;
    QTest::newRow("a character left out")
        << u"001B-69YQ-ZV8"_qs << u"コードは12文字ですが、11文字あります。"_qs;
    QTest::newRow("one too many") << u"001B-69YQ-ZV866"_qs
                                  << u"コードは12文字ですが、13文字あります。"_qs;
    QTest::newRow("nothing but hyphens")
        << u"----"_qs << u"コードは12文字ですが、0文字あります。"_qs;
    QTest::newRow("U, which the alphabet leaves out")
        << u"001B-69YU-ZV86"_qs << u"「U」はコードに使わない文字です。"_qs;
    QTest::newRow("a symbol") << u"001B-69YQ-ZV8*"_qs << u"「*」はコードに使わない文字です。"_qs;
    QTest::newRow("kana") << u"001B-69YQ-ZVあ6"_qs << u"「あ」はコードに使わない文字です。"_qs;
    // Its check is right, but it lies past every result.
    QTest::newRow("no result's code")
        << u"ZZZZ-ZZZZ-ZZZK"_qs << u"この練習ソフトが作るコードではありません。"_qs;
}

void TestResultCode::mistyped_codes_refused() {
    QFETCH(QString, typed);
    QFETCH(QString, why);
    const results::Decoded d = results::decode(typed);
    QVERIFY(!d.result);
    // The refusal quotes the text as it was typed, not a tidied form, so that it can be found
    // again among the codes entered.
    QVERIFY2(d.refusal.startsWith(u"コード「%1」は読めません："_qs.arg(typed)),
             qPrintable(d.refusal));
    QVERIFY2(d.refusal.contains(why), qPrintable(d.refusal));
}

void TestResultCode::every_single_change_and_swap_refused() {
    const QString alphabet = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ"_qs;
    for (const QString& code : {u"001B-69YQ-ZV86"_qs, u"1WWC-S1Q8-YCKB"_qs}) {
        // The hyphens have to go first. They do not count as characters of the code, so swapping
        // one with its neighbour would leave the same code, which decode() would rightly accept.
        const QString bare = results::normalised(code);
        for (qsizetype i = 0; i < bare.size(); ++i) {
            for (const QChar c : alphabet) {
                if (c == bare[i]) continue;
                QString changed = bare;
                changed[i] = c;
                QVERIFY2(!results::decode(changed).result, qPrintable(changed));
            }
            for (qsizetype j = i + 1; j < bare.size(); ++j) {
                // Swapping two equal characters changes nothing. Of the 66 pairs in 001B69YQZV86
                // two are skipped, the 0s and the 6s, which leaves 64 to be refused.
                if (bare[i] == bare[j]) continue;
                QString swapped = bare;
                std::swap(swapped[i], swapped[j]);
                QVERIFY2(!results::decode(swapped).result, qPrintable(swapped));
            }
        }
    }
}

void TestResultCode::typed_as_a_pupil_types_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("as shown") << u"001B-69YQ-ZV86"_qs;
    QTest::newRow("lower case, no hyphens") << u"001b69yqzv86"_qs;
    QTest::newRow("O for 0") << u"OO1B-69YQ-ZV86"_qs;
    // Here o is read as 0 and l as 1, so 0olB becomes 001B.
    QTest::newRow("l and I for 1") << u"0olB-69YQ-ZV86"_qs;
    QTest::newRow("spaces around and between") << u"  001B 69YQ ZV86 "_qs;
    QTest::newRow("full width, as an input method types") << u"００１Ｂ－６９ＹＱ－ＺＶ８６"_qs;
    QTest::newRow("long vowel marks for hyphens") << u"001Bー69YQーZV86"_qs;
}

void TestResultCode::typed_as_a_pupil_types() {
    QFETCH(QString, typed);
    const results::Decoded d = results::decode(typed);
    QVERIFY2(d.result, qPrintable(d.refusal));
    // Encoding again gives the one standard spelling, capitals and hyphens included, whatever way
    // the code was typed.
    QCOMPARE(results::encode(*d.result), u"001B-69YQ-ZV86"_qs);
}

void TestResultCode::dates_over_the_range() {
    QCOMPARE(results::day_of(QDate(2026, 1, 1)), 0);
    // Eight years with the leap days of 2028 and 2032 make 8 × 365 + 2 = 2922 days, so the last
    // day has the number 2921. A date outside the range gives no number at all.
    QCOMPARE(results::day_of(QDate(2033, 12, 31)), results::kDays - 1);
    QCOMPARE(results::day_of(QDate(2025, 12, 31)), std::nullopt);
    QCOMPARE(results::day_of(QDate(2034, 1, 1)), std::nullopt);
    for (int day = 0; day < results::kDays; day += 37) {
        QCOMPARE(results::day_of(results::date_of(day)), day);
        const Result r = sample(Activity::Wiring, Instrument::Voltmeter, day);
        QCOMPARE(round_trip(r).day, day);
    }
}

void TestResultCode::table_and_csv() {
    const auto lines =
        results::decode_all({u"001b69yqzv86"_qs, u"001B-69YQ-ZW86"_qs, u"1WWC-S1Q8-YCKB"_qs});
    const results::KindNames names = wiring::kind_names();
    const QString csv = results::csv(lines, names);
    const QStringList rows = csv.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3);  // the mistyped code left out
    QCOMPARE(rows[0],
             u"コード,日付,練習,計器,○,△,×,問題1,問題2,問題3,問題4,問題5,問題6,問題7,問題8,問題9,"
             "問題10,＋端子と－端子が逆,電流計を並列につないだ,電圧計を直列につないだ,"
             "ほかの部品をはかった,２つの部品をまとめてはかった,導線やスイッチにつないだ,"
             "計器のまちがい,10分の1の位がない,目分量で読んでいない,目盛りの数を読んだ,"
             "ほかの端子の段で読んだ,けたのずれ（段か小数点）,けたのずれ,mAとAの取りちがえ,"
             "1目盛りのずれ,零点調整をしていない,そのほか"_qs);
    // The code was typed in small letters without hyphens and comes out in its standard spelling.
    // The last 17 columns count the mistakes by kind, and their sum, 3 here, equals the number
    // under ×.
    QCOMPARE(rows[1],
             u"001B-69YQ-ZV86,2027-03-09,読み方の練習,電圧計,5,2,3,○,×,△,○,○,×,○,×,△,○,"
             "0,0,0,0,0,0,0,0,1,0,0,0,0,0,1,0,1"_qs);
    QCOMPARE(rows[2],
             u"1WWC-S1Q8-YCKB,2033-12-31,つなぎ方の練習,電流計,1,4,5,○,×,×,×,×,×,△,△,△,△,"
             "1,1,0,1,1,0,0,0,0,0,0,0,0,0,0,1,0"_qs);

    const QStringList table = results::table(lines, names).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(table.size(), 3);
    QVERIFY(table[0].startsWith(u"コード          日付        練習"_qs));
    // simplified() shrinks the padding to single spaces, so this compares the contents alone.
    // Kinds that did not occur are left out of the table, while the CSV gives them a 0.
    QCOMPARE(table[1].simplified(),
             u"001B-69YQ-ZV86 2027-03-09 読み方の練習 電圧計 5 2 3 ○×△○○×○×△○ "
             "目分量で読んでいない 1問、1目盛りのずれ 1問、そのほか 1問"_qs);
    QCOMPARE(table[2].simplified(),
             u"1WWC-S1Q8-YCKB 2033-12-31 つなぎ方の練習 電流計 1 4 5 ○×××××△△△△ "
             "＋端子と－端子が逆 1問、電流計を並列につないだ 1問、ほかの部品をはかった 1問、"
             "２つの部品をまとめてはかった 1問、零点調整をしていない 1問"_qs);
    // The columns line up: every row's date begins where the header's does.
    const qsizetype date = table[0].indexOf(u"日付"_qs);
    // コード: three characters, each two columns wide.
    QCOMPARE(table[1].indexOf(u"2027"_qs), date + 3);
}

// The teacher's page reads every code as the program does, to the character of the CSV and of
// each refusal.
void TestResultCode::page_decodes_as_the_program() {
    if (node_missing()) QSKIP("node is not installed: the page's decoder is not run");
    std::mt19937 random(11);
    QStringList codes;
    for (const Activity activity : {Activity::Practice, Activity::Wiring}) {
        const std::vector<Question> all = states(activity);
        for (int n = 0; n < 300; ++n) {
            Result r = sample(activity, n % 2 ? Instrument::Ammeter : Instrument::Voltmeter,
                              static_cast<int>(random() % results::kDays));
            for (Question& q : r.questions) q = all[random() % all.size()];
            // Safe to dereference only because states() and the day's range give nothing that
            // encode() turns down.
            codes << *results::encode(r);
        }
    }
    codes << u"電圧計の読み方 練習 ○5 △2 ×3 コード 001b 69yq zv86"_qs << u"001B-69YQ-ZW86"_qs
          << u"001B-69YQ"_qs << u"001B-69YU-ZV86"_qs << u"ZZZZ-ZZZZ-ZZZK"_qs
          << u"００１Ｂ－６９ＹＱ－ＺＶ８６"_qs;
    QStringList bare;
    // The page gets the lines whole, such as the one copied with its title and counts, and has to
    // find the code itself. On the program's side code_in() does that step before decode_all().
    for (const QString& c : codes) bare << results::code_in(c);
    const auto lines = results::decode_all(bare);

    QProcess node;
    node.start(QStringLiteral(NODE_PROGRAM), {QStringLiteral(DECODE_JS)});
    QVERIFY(node.waitForStarted());
    node.write(codes.join(u'\n').toUtf8() + '\n');
    // Ends the script's input, so that it can tell the last line has come.
    node.closeWriteChannel();
    QVERIFY(node.waitForFinished(30000));
    QCOMPARE(node.exitCode(), 1);  // some were refused
    QCOMPARE(QString::fromUtf8(node.readAllStandardOutput()),
             results::csv(lines, wiring::kind_names()));
    QStringList refusals;
    for (const auto& line : lines) {
        if (!line.decoded.result) refusals << line.decoded.refusal;
    }
    // The refusals are compared in order, one to a line, so the page has to report them in the
    // order the codes were given.
    QCOMPARE(QString::fromUtf8(node.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts),
             refusals);
}

// The page keeps its own names of the kinds, and so its own count of them: a way of connecting
// the meter, or a kind of reading mistake, that the program gains and the page does not know
// fails here, the name of a right connection too, which no table shows.
void TestResultCode::page_names_the_kinds_as_the_program() {
    if (node_missing()) QSKIP("node is not installed: the page's decoder is not run");
    QProcess node;
    // With -e there is no script path in the arguments, so process.argv[1] is the first one after
    // the code, DECODE_JS.
    node.start(QStringLiteral(NODE_PROGRAM),
               {u"-e"_qs,
                u"const page = require(process.argv[1]); process.stdout.write(JSON.stringify("
                "{reading: page.READING_NAMES, connection: page.CONNECTION_NAMES}))"_qs,
                QStringLiteral(DECODE_JS)});
    QVERIFY(node.waitForFinished(30000));
    QCOMPARE(node.exitCode(), 0);
    const QJsonObject page = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    const results::KindNames program = wiring::kind_names();
    // Compares length and order as well as the words, since a kind is known by its place in the
    // list.
    QCOMPARE(strings(page[u"connection"_qs]), strings(program.connection));
    QCOMPARE(strings(page[u"reading"_qs]), strings(program.reading));
}

// No window is opened, so the tests run without a display.
QTEST_GUILESS_MAIN(TestResultCode)
#include "tst_result_code.moc"
