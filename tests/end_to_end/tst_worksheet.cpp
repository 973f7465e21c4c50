#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "marking/marking.h"
#include "meter/geometry.h"
#include "meter/range_table.h"
#include "meter/textbook.h"
#include "program_run.h"
#include "worksheet/worksheet.h"

// The printed sheet as a reader of it finds it: the program run as a teacher runs it, its pages
// read back with poppler's tools, the needles found in the rendered page and read as a pupil
// reads them, against the answer key on the second page.
class TestWorksheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void needles_read_as_the_key_says_data();
    void needles_read_as_the_key_says();
    void divisions_large_enough_to_read_data();
    void divisions_large_enough_to_read();
    void same_seed_same_bytes();
    void key_seed_makes_the_sheet_again();
    void library_bytes_are_the_program_file();
    void terminals_chosen_data();
    void terminals_chosen();
    void no_question_twice_data();
    void no_question_twice();
    void refused_data();
    void refused();

private:
    QTemporaryDir dir_;
};

namespace {

constexpr int kDpi = 300;
// Past the pivot's cap and short of the rows of numbers, only the needle crosses these circles
// round the pivot over its arc. The needle's angle is the line through its crossings, which holds
// wherever the rasteriser puts the pivot within a pixel.
constexpr double kInnerProbe = 20;  // meter units
constexpr double kOuterProbe = 160;
// In divisions: what the needle found in a 300-dpi raster may differ from the key by, measured
// at most 0.09 and 0.02 on average; a needle a tenth off at the window's whole pixels, or a key
// two tenths off, is caught.
constexpr double kTolerance = 0.12;
// Past the ticks' ring and the needle's tip, short of the short ticks' ends: only ticks cross it.
constexpr double kTickProbe = meter::kTickRadius + 7;

using Run = ProgramRun;

struct Answer {
    const meter::Instrument* instrument = nullptr;
    int range_no = 0;
    double reading = 0;
    double low = 0;  // the readings accepted
    double high = 0;
    bool larger = false;  // marked as wired to a larger terminal than it needs
};

// A caption as the key writes it, in half-width digits and letters: ３Ｖ as 3V.
QString half_width(const char* caption) {
    return QString::fromUtf8(caption).normalized(QString::NormalizationForm_KC);
}

// The key's lines: （1）  8.35V  電圧計の15Vの－端子で読む  正解の範囲 8.30〜8.40V  ☆
QList<Answer> key(const QString& page) {
    QList<Answer> answers;
    static const QRegularExpression line(
        u"（(\\d+)）\\s+([0-9.]+)(V|mA|A)\\s+(電圧計|電流計)の([0-9]+(?:V|mA|A))の－端子で読む"
        u"\\s+正解の範囲 ([0-9.]+)〜([0-9.]+)(V|mA|A)( +☆)?"_qs);
    for (auto it = line.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() != answers.size() + 1) return {};
        Answer a;
        a.instrument = m.captured(4) == u"電流計"_qs ? &meter::kAmmeter : &meter::kVoltmeter;
        for (int r = 1; r <= a.instrument->range_count(); ++r) {
            if (half_width(a.instrument->range(r).caption) == m.captured(5)) a.range_no = r;
        }
        const QString unit =
            a.range_no == 0
                ? QString()
                : QString::fromUtf8(meter::unit_symbol(a.instrument->range(a.range_no).unit));
        if (m.captured(3) != unit || m.captured(8) != unit) return {};
        a.reading = m.captured(2).toDouble();
        a.low = m.captured(6).toDouble();
        a.high = m.captured(7).toDouble();
        a.larger = m.hasCaptured(9);
        answers.append(a);
    }
    return answers;
}

// The text of a page with no spaces and no line breaks, for sentences that pdftotext may wrap.
QString unbroken(QString text) { return text.remove(QRegularExpression(u"[\\s\\x{3000}]"_qs)); }

QImage page_image(const QString& pdf, const QString& prefix, int dpi) {
    const Run r =
        run_program(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, QString::number(dpi), u"-f"_qs, u"1"_qs,
                                     u"-l"_qs, u"1"_qs, u"-singlefile"_qs, pdf, prefix});
    return r.code == 0 ? QImage(prefix + u".png"_qs) : QImage();
}

double darkness(const QImage& image, QPointF at) {
    // The pixel that holds the point: pixel (x, y) covers [x, x + 1) × [y, y + 1) of the page.
    const QPoint p(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    if (!image.rect().contains(p)) return 0;
    return 1 - qGray(image.pixel(p)) / 255.0;
}

// The dark runs crossed on a circle round the pivot over the needle's arc and a little beyond,
// each as the angle of its centre of darkness.
QList<double> crossings(const QImage& image, QPointF pivot, double radius) {
    QList<double> runs;
    const double step = 0.3 / radius;
    double weight = 0, moment = 0;
    for (double a = 0.3; a <= std::numbers::pi - 0.3; a += step) {
        const double dark = darkness(image, pivot + radius * QPointF(std::cos(a), -std::sin(a)));
        if (dark > 0.25) {
            weight += dark;
            moment += dark * a;
        } else if (weight > 0) {
            runs.append(moment / weight);
            weight = moment = 0;
        }
    }
    if (weight > 0) runs.append(moment / weight);
    return runs;
}

}  // namespace

void TestWorksheet::initTestCase() {
    QVERIFY(dir_.isValid());
    for (const QString& tool : {u"pdftoppm"_qs, u"pdftotext"_qs, u"pdfinfo"_qs}) {
        QVERIFY2(run_program(tool, {u"-v"_qs}).code == 0,
                 qPrintable(tool + u" is needed (poppler-utils)"_qs));
    }
}

void TestWorksheet::needles_read_as_the_key_says_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("meters");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("on_ticks");

    const QString voltmeters = u"電圧計の読み方　練習プリント"_qs;
    const QString ammeters = u"電流計の読み方　練習プリント"_qs;
    const QString mixed = u"電圧計・電流計の読み方　練習プリント"_qs;
    QTest::newRow("six voltmeters by default")
        << QStringList{u"--seed"_qs, u"11"_qs} << 6 << voltmeters << false;
    QTest::newRow("ammeters") << QStringList{u"--instrument"_qs, u"ammeter"_qs, u"--seed"_qs,
                                             u"12"_qs}
                              << 6 << ammeters << false;
    QTest::newRow("mixed, nine in three rows")
        << QStringList{u"--instrument"_qs, u"mixed"_qs, u"--meters"_qs, u"9"_qs,
                       u"--seed"_qs,       u"13"_qs}
        << 9 << mixed << false;
    QTest::newRow("four, two by two")
        << QStringList{u"--meters"_qs, u"4"_qs,      u"--instrument"_qs,
                       u"mixed"_qs,    u"--seed"_qs, u"14"_qs}
        << 4 << mixed << false;
    QTest::newRow("one alone") << QStringList{u"--meters"_qs, u"1"_qs, u"--seed"_qs, u"15"_qs} << 1
                               << voltmeters << false;
    QTest::newRow("twelve when asked for")
        << QStringList{u"--meters"_qs, u"12"_qs,     u"--instrument"_qs,
                       u"ammeter"_qs,  u"--seed"_qs, u"17"_qs}
        << 12 << ammeters << false;
    QTest::newRow("on ticks, mixed")
        << QStringList{u"--on-ticks"_qs, u"--instrument"_qs, u"mixed"_qs, u"--seed"_qs, u"16"_qs}
        << 6 << mixed << true;
    QTest::newRow("on ticks, twelve voltmeters")
        << QStringList{u"--on-ticks"_qs, u"--meters"_qs, u"12"_qs, u"--seed"_qs, u"8"_qs} << 12
        << voltmeters << true;
}

// Page 1 is the pupil's: the title, the fields, the instruction and the meters, nothing that
// gives the key away. Page 2 is the teacher's: each needle's reading to a tenth with the readings
// accepted round it, a mark on the meters a smaller terminal would read, and how to print the
// sheet again. Every needle found on the rendered page reads what the key says.
void TestWorksheet::needles_read_as_the_key_says() {
    QFETCH(QStringList, options);
    QFETCH(int, meters);
    QFETCH(QString, title);
    QFETCH(bool, on_ticks);

    const QString pdf = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".pdf"_qs);
    const Run made = run_trainer(QStringList{u"--worksheet"_qs, pdf} + options);
    QVERIFY2(made.code == 0, made.err.toUtf8().constData());

    const QString info = run_program(u"pdfinfo"_qs, {pdf}).out;
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_qs)), qPrintable(info));
    QVERIFY2(info.contains(u"(A4)"_qs), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(u"Title:\\s+"_qs + title + u"\\n"_qs)),
             qPrintable(info));

    const QString sheet = pdf_page_text(pdf, 1);
    QCOMPARE(unbroken(sheet.section(u'\n', 0, 0)), unbroken(title));
    QVERIFY2(sheet.contains(QRegularExpression(u"\\n\\s*年\\s+組\\s+番\\s+名前\\n"_qs)),
             qPrintable(sheet.left(200)));
    const QString task =
        on_ticks
            ? u"導線をつないだ－端子（□で囲んだ端子）に合わせて針を読み、最小目盛りの10分の1まで"
              u"（目盛りの上なら、最後のけたは0）□に書きましょう。"_qs
            : u"導線をつないだ－端子（□で囲んだ端子）に合わせて針を読み、最小目盛りの10分の1まで"
              u"□に書きましょう。"_qs;
    QVERIFY2(unbroken(sheet).contains(task), qPrintable(sheet.left(400)));
    // Each meter has its name printed on it, and nothing else on the page says either but the
    // title.
    QCOMPARE(sheet.count(u"電圧計"_qs) + sheet.count(u"電流計"_qs) -
                 (title.count(u"電圧計"_qs) + title.count(u"電流計"_qs)),
             meters);
    QCOMPARE(sheet.count(QRegularExpression(u"（\\d+）"_qs)), meters);
    for (const QString& teachers :
         {u"シード"_qs, u"--seed"_qs, u"voltmeter-trainer"_qs, u"/ 2"_qs, u"答え"_qs, u"正解"_qs}) {
        QVERIFY2(!sheet.contains(teachers), qPrintable(teachers));
    }

    const QString key_page = pdf_page_text(pdf, 2);
    const QList<Answer> answers = key(key_page);
    QCOMPARE(answers.size(), meters);
    const QString seed = options.value(options.indexOf(u"--seed"_qs) + 1);
    QVERIFY2(key_page.contains(u"シード "_qs + seed) &&
                 key_page.contains(u"voltmeter-trainer --worksheet "_qs) &&
                 key_page.contains(u"--seed "_qs + seed),
             qPrintable(key_page.right(200)));
    // One width for digits and letters: 3V as 500mA, never ３Ｖ.
    QVERIFY2(!key_page.contains(QRegularExpression(u"[０-９Ａ-Ｚａ-ｚ]"_qs)), qPrintable(key_page));
    if (options.contains(u"mixed"_qs) && meters > 1) {
        const auto ammeters = std::count_if(answers.begin(), answers.end(), [](const Answer& a) {
            return a.instrument == &meter::kAmmeter;
        });
        QVERIFY(ammeters > 0 && ammeters < meters);
    }
    bool any_larger = false;
    for (int i = 0; i < meters; ++i) {
        const Answer& a = answers[i];
        // A tenth either side, but never past the scale's ends: no needle reads beyond its stop.
        const meter::Range& r = a.instrument->range(a.range_no);
        const double tenth = r.step / 10;
        QVERIFY2(
            std::abs(a.low - std::max(0.0, a.reading - tenth)) < 1e-9 &&
                std::abs(a.high - std::min(r.full_scale, a.reading + tenth)) < 1e-9,
            qPrintable(
                u"meter %1: %2 from %3 to %4"_qs.arg(i + 1).arg(a.reading).arg(a.low).arg(a.high)));
        const auto quanta = static_cast<reading::Quanta>(
            std::llround(a.reading * reading::quanta_per_unit(*a.instrument, a.range_no)));
        const bool larger = reading::best_terminal(*a.instrument, quanta) != a.range_no;
        QVERIFY2(a.larger == larger, qPrintable(u"meter %1"_qs.arg(i + 1)));
        any_larger = any_larger || larger;
    }
    QCOMPARE(unbroken(key_page).contains(u"☆もっと小さい－端子でも読める問題です。"_qs),
             any_larger);

    const QImage page =
        page_image(pdf, dir_.filePath(QString::fromLatin1(QTest::currentDataTag())), kDpi);
    QVERIFY(!page.isNull());
    const double dots_per_mm = kDpi / 25.4;
    for (int i = 0; i < meters; ++i) {
        const Answer& a = answers[i];
        const QTransform to_page = worksheet::meter_on_page(meters, i);
        const QPointF pivot = to_page.map(meter::kTextbookPivot) * dots_per_mm;
        const double scale = to_page.m11() * dots_per_mm;
        const QList<double> inner = crossings(page, pivot, kInnerProbe * scale);
        const QList<double> outer = crossings(page, pivot, kOuterProbe * scale);
        QVERIFY2(
            inner.size() == 1 && outer.size() == 1,
            qPrintable(
                u"meter %1: %2 and %3 needles"_qs.arg(i + 1).arg(inner.size()).arg(outer.size())));
        const auto at = [](double radius, double angle) {
            return radius * QPointF(std::cos(angle), -std::sin(angle));
        };
        const QPointF along = at(kOuterProbe, outer[0]) - at(kInnerProbe, inner[0]);
        const double angle = std::atan2(-along.y(), along.x());

        const meter::Instrument& instrument = *a.instrument;
        const meter::Range& range = instrument.range(a.range_no);
        const double divisions = (meter::tick_angle(instrument, 0) - angle) /
                                 (meter::tick_angle(instrument, 0) -
                                  meter::tick_angle(instrument, instrument.divisions)) *
                                 instrument.divisions;
        const double key_divisions = a.reading / range.step;
        QVERIFY2(std::abs(divisions - key_divisions) < kTolerance,
                 qPrintable(u"meter %1: the needle reads %2 divisions, the key %3"_qs.arg(i + 1)
                                .arg(divisions)
                                .arg(key_divisions)));
        QVERIFY(key_divisions > 0 && key_divisions <= instrument.divisions + 1e-9);
        const double tenths = std::round(key_divisions * 10);
        QVERIFY2(on_ticks == (std::fmod(tenths, 10) == 0),
                 qPrintable(u"meter %1: %2 divisions"_qs.arg(i + 1).arg(key_divisions)));
    }
}

void TestWorksheet::divisions_large_enough_to_read_data() {
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<int>("meters");
    QTest::addColumn<double>("least");  // mm

    QTest::newRow("six voltmeters") << u"voltmeter"_qs << 6 << 1.2;
    QTest::newRow("six ammeters") << u"ammeter"_qs << 6 << 1.2;
    QTest::newRow("twelve voltmeters") << u"voltmeter"_qs << 12 << 0.9;
    QTest::newRow("twelve ammeters") << u"ammeter"_qs << 12 << 0.9;
}

// One division, measured on the rendered page between neighbouring ticks where they end, as a
// ruler would: the median of the gaps, which a number or the needle near a tick cannot shift.
void TestWorksheet::divisions_large_enough_to_read() {
    QFETCH(QString, instrument);
    QFETCH(int, meters);
    QFETCH(double, least);

    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString pdf = dir_.filePath(name + u".pdf"_qs);
    QCOMPARE(run_trainer({u"--worksheet"_qs, pdf, u"--instrument"_qs, instrument, u"--meters"_qs,
                          QString::number(meters), u"--seed"_qs, u"5"_qs})
                 .code,
             0);
    constexpr int kFineDpi = 400;
    const QImage page = page_image(pdf, dir_.filePath(name), kFineDpi);
    QVERIFY(!page.isNull());
    const double dots_per_mm = kFineDpi / 25.4;
    double smallest = 1e9;
    for (int i = 0; i < meters; ++i) {
        const QTransform to_page = worksheet::meter_on_page(meters, i);
        const QPointF pivot = to_page.map(meter::kTextbookPivot) * dots_per_mm;
        const double radius = kTickProbe * to_page.m11() * dots_per_mm;
        const QList<double> ticks = crossings(page, pivot, radius);
        QVERIFY2(ticks.size() > 20, qPrintable(QString::number(ticks.size())));
        std::vector<double> gaps;
        for (qsizetype t = 1; t < ticks.size(); ++t) gaps.push_back(ticks[t] - ticks[t - 1]);
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        smallest = std::min(smallest, gaps[gaps.size() / 2] * radius / dots_per_mm);
    }
    qInfo("one division: %.2f mm", smallest);
    QVERIFY2(smallest >= least, qPrintable(QString::number(smallest)));
}

void TestWorksheet::same_seed_same_bytes() {
    const auto make = [this](const QString& name, const QString& seed) {
        const QString pdf = dir_.filePath(name);
        const Run made = run_trainer(
            {u"--worksheet"_qs, pdf, u"--seed"_qs, seed, u"--instrument"_qs, u"mixed"_qs});
        QFile file(pdf);
        return made.code == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray first = make(u"first.pdf"_qs, u"42"_qs);
    QTest::qWait(1100);  // into another second of the clock, which the file must not show
    const QByteArray again = make(u"again.pdf"_qs, u"42"_qs);
    QVERIFY(!first.isEmpty());
    QCOMPARE(again, first);
    QVERIFY(pdf_page_text(dir_.filePath(u"first.pdf"_qs), 2) !=
            (make(u"other.pdf"_qs, u"43"_qs), pdf_page_text(dir_.filePath(u"other.pdf"_qs), 2)));
}

// Without --seed the key says which seed the sheet was made with, and that seed makes it again;
// the pupil's page does not say it.
void TestWorksheet::key_seed_makes_the_sheet_again() {
    const QString chosen = dir_.filePath(u"chosen.pdf"_qs);
    QCOMPARE(run_trainer({u"--worksheet"_qs, chosen, u"--on-ticks"_qs}).code, 0);
    const auto seed =
        QRegularExpression(u"--seed (\\d+) --on-ticks"_qs).match(pdf_page_text(chosen, 2));
    QVERIFY(seed.hasMatch());
    QVERIFY(!pdf_page_text(chosen, 1).contains(seed.captured(1)));
    const QString again = dir_.filePath(u"again-chosen.pdf"_qs);
    QCOMPARE(
        run_trainer({u"--worksheet"_qs, again, u"--on-ticks"_qs, u"--seed"_qs, seed.captured(1)})
            .code,
        0);
    QFile a(chosen), b(again);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
}

// The bytes the browser build will hand to a download are the file the desktop writes, and the
// library's defaults are the command line's.
void TestWorksheet::library_bytes_are_the_program_file() {
    const QString path = dir_.filePath(u"program.pdf"_qs);
    QCOMPARE(run_trainer({u"--worksheet"_qs, path, u"--seed"_qs, u"77"_qs, u"--instrument"_qs,
                          u"ammeter"_qs})
                 .code,
             0);
    worksheet::Options options;
    options.seed = 77;
    options.instruments = {&meter::kAmmeter};
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(worksheet::pdf(options), file.readAll());
}

void TestWorksheet::terminals_chosen_data() {
    QTest::addColumn<bool>("on_ticks");
    QTest::newRow("between ticks") << false;
    QTest::newRow("on ticks") << true;
}

// Every needle stays on the scale of the terminal it is read on; most are on the best terminal,
// some on the next larger, none on a terminal where the needle hardly leaves zero. On a larger
// terminal the needle stands short of the best terminal's full scale, where which terminal is
// better has no clear answer: on ticks 3.00V on 15V is where it used to land.
void TestWorksheet::terminals_chosen() {
    QFETCH(bool, on_ticks);
    int best = 0, larger = 0;
    for (const meter::Instrument* instrument : meter::kInstruments) {
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            worksheet::Options options;
            options.instruments = {instrument};
            options.seed = seed;
            options.meters = worksheet::kMaxMeters;
            options.on_ticks = on_ticks;
            for (const worksheet::Question& q : worksheet::questions(options)) {
                const auto d = reading::deflection(*q.instrument, q.quantity, q.range_no);
                QVERIFY(!d.over);
                QVERIFY2(d.divisions >= 2, qPrintable(QString::number(d.divisions)));
                const int b = reading::best_terminal(*q.instrument, q.quantity);
                if (q.range_no == b) {
                    ++best;
                } else {
                    QCOMPARE(q.range_no, b - 1);
                    QVERIFY(d.divisions >= 3);
                    const double full_scale = q.instrument->range(b).full_scale;
                    QVERIFY2(reading::in_unit(*q.instrument, q.quantity, b) < full_scale,
                             qPrintable(u"seed %1: at the full scale of %2"_qs.arg(seed).arg(
                                 QString::fromUtf8(q.instrument->range(b).caption))));
                    ++larger;
                }
            }
        }
    }
    const double share = static_cast<double>(larger) / (best + larger);
    QVERIFY2(share > 0.05 && share < 0.3, qPrintable(QString::number(share)));
}

void TestWorksheet::no_question_twice_data() {
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("on_ticks");
    // Seed 1 of twelve voltmeters used to ask 212V on 300V twice; on ticks few questions are
    // possible, and a draw repeats on about half the sheets.
    QTest::newRow("voltmeters") << u"voltmeter"_qs << false;
    QTest::newRow("ammeters") << u"ammeter"_qs << false;
    QTest::newRow("mixed") << u"mixed"_qs << false;
    QTest::newRow("voltmeters on ticks") << u"voltmeter"_qs << true;
    QTest::newRow("ammeters on ticks") << u"ammeter"_qs << true;
}

// No sheet asks the same quantity on the same terminal twice.
void TestWorksheet::no_question_twice() {
    QFETCH(QString, instrument);
    QFETCH(bool, on_ticks);
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        worksheet::Options options;
        options.instruments = *worksheet::parse_instruments(instrument);
        options.seed = seed;
        options.meters = worksheet::kMaxMeters;
        options.on_ticks = on_ticks;
        const std::vector<worksheet::Question> qs = worksheet::questions(options);
        QCOMPARE(qs.size(), std::size_t{worksheet::kMaxMeters});
        for (std::size_t i = 0; i < qs.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                QVERIFY2(
                    qs[i].instrument != qs[j].instrument || qs[i].quantity != qs[j].quantity ||
                        qs[i].range_no != qs[j].range_no,
                    qPrintable(u"seed %1: items %2 and %3"_qs.arg(seed).arg(j + 1).arg(i + 1)));
            }
        }
    }
}

void TestWorksheet::refused_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said");

    const QString sheet = dir_.filePath(u"refused.pdf"_qs);
    QTest::newRow("no meters") << QStringList{u"--worksheet"_qs, sheet, u"--meters"_qs, u"0"_qs}
                               << u"--meters"_qs;
    QTest::newRow("thirteen meters")
        << QStringList{u"--worksheet"_qs, sheet, u"--meters"_qs, u"13"_qs} << u"--meters"_qs;
    QTest::newRow("meters not a number")
        << QStringList{u"--worksheet"_qs, sheet, u"--meters"_qs, u"十"_qs} << u"--meters"_qs;
    QTest::newRow("an instrument it has not")
        << QStringList{u"--worksheet"_qs, sheet, u"--instrument"_qs, u"ohmmeter"_qs}
        << u"--instrument"_qs;
    QTest::newRow("a negative seed")
        << QStringList{u"--worksheet"_qs, sheet, u"--seed"_qs, u"-1"_qs} << u"--seed"_qs;
    QTest::newRow("a folder that is not there")
        << QStringList{u"--worksheet"_qs, dir_.filePath(u"no-such-folder/sheet.pdf"_qs)}
        << u"書けませんでした（そのフォルダがありません）"_qs;
    QTest::newRow("a folder, not a file")
        << QStringList{u"--worksheet"_qs, dir_.path()} << u"はフォルダなので"_qs;
    QTest::newRow("sheet options without a sheet")
        << QStringList{u"--meters"_qs, u"4"_qs} << u"--worksheet"_qs;
}

// Refused with a message that names what is wrong, exit code 1, and no sheet written.
void TestWorksheet::refused() {
    QFETCH(QStringList, options);
    QFETCH(QString, said);

    const Run r = run_trainer(options);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(said), r.err.toUtf8().constData());
    QVERIFY(!QFile::exists(dir_.filePath(u"refused.pdf"_qs)));
    QVERIFY(!QFile::exists(dir_.filePath(u"no-such-folder"_qs)));
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
