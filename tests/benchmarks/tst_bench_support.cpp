/*
 * Holds the benchmark helpers to figures worked out by hand and to what the running system
 * reports. The statistics, the status lookup and the two line formats are checked mostly from
 * tables: a _data slot fills rows that the slot of the same name fetches by column. Processor
 * time, the busy pause and the text probe depend on the scheduler, the event loop or a child
 * process, so those tests assert bounds, not exact values. The probe test also leans on both line
 * parsers, reading the child's output through them.
 */
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "benchmarks/busy_pause.h"
#include "benchmarks/proc_status.h"
#include "benchmarks/stats.h"
#include "benchmarks/text_costs.h"

using namespace std::chrono_literals;

// The measuring tools the benchmark's figures rest on: a wrong median or a misread memory field
// would print plausible numbers that are false.
class TestBenchSupport : public QObject {
    Q_OBJECT

private slots:
    void median_data();
    void median();
    void no_values_give_no_figure();
    void quantile_data();
    void quantile();
    void status_field_data();
    void status_field();
    void own_peak_is_at_least_own_resident_memory();
    void processor_time_counts_busy_work();
    void ready_line_round_trip();
    void ready_line_rejects_data();
    void ready_line_rejects();
    void text_line_round_trip();
    void text_line_rejects_data();
    void text_line_rejects();
    void text_probe_counts_a_window_s_text_work();
    void busy_pause_lasts_the_time_asked();
    void busy_pause_handles_events_while_it_lasts();
    void busy_pause_stops_when_told();
};

void TestBenchSupport::median_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<double>("expected");
    QTest::newRow("one value") << std::vector<double>{4} << 4.0;
    QTest::newRow("odd count, unsorted") << std::vector<double>{9, 1, 5} << 5.0;
    // Sorted, this is 1, 2, 4, 8, so the middle two give (2 + 4) / 2 = 3; taken in the order given
    // they would be 1 and 4, and the answer 2.5.
    QTest::newRow("even count, mean of the middle two") << std::vector<double>{8, 1, 4, 2} << 3.0;
    QTest::newRow("even count, middle two equal") << std::vector<double>{7, 3, 3, 0} << 3.0;
    QTest::newRow("one outlier does not move it") << std::vector<double>{1, 1000, 2} << 2.0;
}

void TestBenchSupport::median() {
    QFETCH(std::vector<double>, values);
    QFETCH(double, expected);
    QCOMPARE(bench::median(values), expected);
}

void TestBenchSupport::no_values_give_no_figure() {
    // An empty set must come out as NaN: a 0 here would read as a real measurement.
    QVERIFY(std::isnan(bench::median({})));
    QVERIFY(std::isnan(bench::maximum({})));
    QVERIFY(std::isnan(bench::quantile({}, 0.5)));
    QCOMPARE(bench::maximum({2, 7, 3}), 7.0);
}

void TestBenchSupport::quantile_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("expected");
    // Out of order, so the function has to find the ranks itself. A share q falls at place q * (n
    // - 1) of the sorted values: 0.25 * 4 = 1 picks 20.
    const std::vector<double> five{50, 10, 40, 20, 30};
    QTest::newRow("least") << five << 0.0 << 10.0;
    QTest::newRow("largest") << five << 1.0 << 50.0;
    QTest::newRow("middle is the median") << five << 0.5 << 30.0;
    QTest::newRow("quarter on a value") << five << 0.25 << 20.0;
    // Sorted, 0 and 4: the place is 0.25 * 1 = 0.25, a quarter of the way from 0 to 4, hence 1.
    QTest::newRow("between two values, in proportion") << std::vector<double>{4, 0} << 0.25 << 1.0;
    QTest::newRow("three quarters of four values")
        << std::vector<double>{1, 2, 3, 4} << 0.75 << 3.25;
    QTest::newRow("one value stands for every share") << std::vector<double>{7} << 0.9 << 7.0;
    // 1.5 * 4 = 6 lies past the last index, 4, so the place has to be held to the end before
    // anything is read.
    QTest::newRow("a share beyond the end is the end") << five << 1.5 << 50.0;
}

void TestBenchSupport::quantile() {
    QFETCH(std::vector<double>, values);
    QFETCH(double, q);
    QFETCH(double, expected);
    QCOMPARE(bench::quantile(values, q), expected);
}

// Lines as the kernel writes them: tabs after the colon, the number right-aligned.
const QString kStatus =
    u"Name:\tvoltmeter-bench\n"
    u"VmPeak:\t  812340 kB\n"
    u"VmHWM:\t   61236 kB\n"
    u"VmRSS:\t   60100 kB\n"
    u"RssAnon:\t   20480 kB\n"
    u"Threads:\t4\n"_qs;

void TestBenchSupport::status_field_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<long>("expected");
    QTest::newRow("peak resident") << u"VmHWM"_qs << 61236L;
    QTest::newRow("resident") << u"VmRSS"_qs << 60100L;
    QTest::newRow("absent") << u"VmSwap"_qs << -1L;
    // RssAnon begins with these letters, as VmHWM ends with those of the next row: the name must
    // match from the start of the line up to the colon, or a wrong field's number is returned.
    QTest::newRow("a prefix of a field is not that field") << u"Rss"_qs << -1L;
    QTest::newRow("a field is not the end of another") << u"HWM"_qs << -1L;
}

void TestBenchSupport::status_field() {
    QFETCH(QString, field);
    QFETCH(long, expected);
    QCOMPARE(bench::status_field_kb(kStatus, field), expected);
}

void TestBenchSupport::own_peak_is_at_least_own_resident_memory() {
    // Resident memory is read before the peak: should the process grow between the two reads, the
    // peak only rises. The other way round, a newer VmRSS could exceed an older peak.
    const long rss = bench::own_status_kb(u"VmRSS"_qs);
    const long peak = bench::own_status_kb(u"VmHWM"_qs);
    QVERIFY2(rss > 0, "no VmRSS in /proc/self/status");
    QVERIFY2(peak >= rss, qPrintable(u"VmHWM %1 kB < VmRSS %2 kB"_qs.arg(peak).arg(rss)));
}

// A spin of 50 ms on the clock is 50 ms of the processor, less what the scheduler took away on
// a loaded machine; a clock read from the wrong field or unit would be far off.
void TestBenchSupport::processor_time_counts_busy_work() {
    const long before = bench::own_cpu_us();
    bench::BusyPause pause;
    pause.wait(50ms, [] { return false; });
    const long spent = bench::own_cpu_us() - before;
    // 50 ms is about 50'000 µs. The same time given in milliseconds (50) falls below the lower
    // bound, and in nanoseconds (50'000'000) above the upper one.
    QVERIFY2(spent >= 10'000 && spent < 5'000'000, qPrintable(QString::number(spent)));
}

void TestBenchSupport::ready_line_round_trip() {
    const bench::StartupReport sent{51234, 49876, 81234};
    // The newline is added because QProcess::readLine keeps it, and the parser is handed such
    // lines as they come.
    const auto received = bench::parse_ready_line(bench::format_ready_line(sent) + u'\n');
    QVERIFY(received.has_value());
    QCOMPARE(received->peak_rss_kb, sent.peak_rss_kb);
    QCOMPARE(received->rss_kb, sent.rss_kb);
    QCOMPARE(received->cpu_us, sent.cpu_us);
}

void TestBenchSupport::ready_line_rejects_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("empty, the helper ended without a word") << QString();
    QTest::newRow("a warning, not the ready line") << u"qt.qpa.fonts: no fonts found"_qs;
    QTest::newRow("one number missing") << u"ready 51234 49876"_qs;
    // Three words follow "ready", as they should, so counting them is not enough: each has to
    // convert to a number.
    QTest::newRow("not a number") << u"ready 51234 kB 81234"_qs;
    QTest::newRow("processor time not a number") << u"ready 51234 49876 0.5s"_qs;
    QTest::newRow("trailing word") << u"ready 1 2 3 4"_qs;
}

void TestBenchSupport::ready_line_rejects() {
    QFETCH(QString, line);
    QVERIFY(!bench::parse_ready_line(line).has_value());
}

void TestBenchSupport::text_line_round_trip() {
    const bench::TextCosts sent{{{2, 7100}, {36, 6400}, {371, 4300}, {367, 1200}, {187, 0}}};
    const auto received = bench::parse_text_line(bench::format_text_line(sent) + "\n");
    QVERIFY(received.has_value());
    QVERIFY(*received == sent);
}

void TestBenchSupport::text_line_rejects_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("empty, the text probe was not preloaded") << QString();
    QTest::newRow("the ready line") << u"ready 51234 49876 81234"_qs;
    QTest::newRow("one work missing") << u"text 2 7100 36 6400 371 4300 367 1200"_qs;
    QTest::newRow("one number too many") << u"text 2 7100 36 6400 371 4300 367 1200 187 0 5"_qs;
    QTest::newRow("not a number") << u"text 2 7100 36 6400 371 4.3ms 367 1200 187 0"_qs;
    // The count is right and every word is a whole number; only the sign gives it away.
    QTest::newRow("a negative time") << u"text 2 7100 36 -6400 371 4300 367 1200 187 0"_qs;
}

void TestBenchSupport::text_line_rejects() {
    QFETCH(QString, line);
    QVERIFY(!bench::parse_text_line(line.toStdString()).has_value());
}

// The probe must stand in front of the libraries' own functions in a real start, and count a
// call once: FreeType's auto-hinter loads each glyph again from inside FT_Load_Glyph, several
// times, which counted as calls of their own would more than triple the loads.
void TestBenchSupport::text_probe_counts_a_window_s_text_work() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("a preloaded library comes before the AddressSanitizer's runtime, which refuses it");
#endif
    QProcess yardstick;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    // The loader takes a list separated by spaces, so one variable brings in both probes.
    // Inserting it replaces any LD_PRELOAD inherited from the test's own environment.
    environment.insert(u"LD_PRELOAD"_qs,
                       QStringLiteral(BENCH_FIRST_PAINT_PROBE " " BENCH_TEXT_PROBE));
    yardstick.setProcessEnvironment(environment);
    yardstick.start(QStringLiteral(BENCH_YARDSTICK), {});
    QVERIFY(yardstick.waitForFinished(20'000));
    // The order of the reads matters: the ready line is the first on the child's stdout and the
    // text line the second. Warnings on stderr stay out of it, as QProcess keeps the channels
    // apart by default.
    QVERIFY(bench::parse_ready_line(QString::fromUtf8(yardstick.readLine())).has_value());
    const auto costs = bench::parse_text_line(yardstick.readLine().toStdString());
    QVERIFY(costs.has_value());
    const auto of = [&](bench::TextWork work) { return (*costs)[static_cast<std::size_t>(work)]; };
    QVERIFY(of(bench::TextWork::FontStart).calls >= 1);
    QVERIFY(of(bench::TextWork::FontStart).us > 0);
    QVERIFY(of(bench::TextWork::FaceMatch).calls >= 1);
    QVERIFY(of(bench::TextWork::Shaping).calls >= 1);
    // The caption's 電圧計の読み方 has 7 glyphs, each loaded for its advance and again to be
    // drawn.
    const bench::TextTally loads = of(bench::TextWork::GlyphLoad);
    // Two loads for each of 7 glyphs make 14. Counting the hinter's inner loads as well would more
    // than triple that, past 42, so 40 still catches it while leaving room for a few extra loads.
    QVERIFY2(loads.calls >= 7 && loads.calls <= 40, qPrintable(QString::number(loads.calls)));
    QVERIFY(of(bench::TextWork::GlyphRender).calls >= 7);
}

void TestBenchSupport::busy_pause_lasts_the_time_asked() {
    bench::BusyPause pause;
    QElapsedTimer clock;
    clock.start();
    pause.wait(50ms, [] { return false; });
    // There is no upper bound, since a loaded machine may overrun. Nanoseconds keep the lower one
    // exact, where elapsed() gives whole milliseconds.
    QVERIFY2(clock.nsecsElapsed() >= 50'000'000, qPrintable(QString::number(clock.nsecsElapsed())));
}

void TestBenchSupport::busy_pause_handles_events_while_it_lasts() {
    bench::BusyPause pause;
    bool fired = false;
    QTimer::singleShot(10ms, [&] { fired = true; });
    pause.wait(100ms, [] { return false; });
    QVERIFY(fired);
}

void TestBenchSupport::busy_pause_stops_when_told() {
    bench::BusyPause pause;
    bool stop = false;
    QTimer::singleShot(10ms, [&] { stop = true; });
    QElapsedTimer clock;
    clock.start();
    // Two things must work for this to end early: events are handled, or the timer never sets the
    // flag, and the condition is asked again during the wait. If either fails the wait takes 5000
    // ms, well over the 2000 allowed.
    pause.wait(5s, [&] { return stop; });
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestBenchSupport)
#include "tst_bench_support.moc"
