#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

#include "meter/geometry.h"
#include "meter/range_table.h"
#include "meter/textbook.h"
#include "practice/marking.h"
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
    void a_division_on_paper_data();
    void a_division_on_paper();
    void same_seed_same_bytes();
    void footer_seed_makes_the_sheet_again();
    void library_bytes_are_the_program_file();
    void terminals_chosen();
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

struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

Run trainer(const QStringList& args) { return run(QStringLiteral(VOLTMETER_TRAINER), args); }

QString text_of(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return QString::fromUtf8(
        run(u"pdftotext"_qs, {u"-layout"_qs, u"-f"_qs, n, u"-l"_qs, n, pdf, u"-"_qs}).out);
}

struct Answer {
    const meter::Instrument* instrument = nullptr;
    int range_no = 0;
    double reading = 0;
};

// The key's lines: （1）  8.35V  電圧計の１５Ｖの－端子で読む
QList<Answer> key(const QString& page) {
    QList<Answer> answers;
    static const QRegularExpression line(
        u"（(\\d+)）\\s+([0-9.]+)(V|mA|A)\\s+(電圧計|電流計)の(\\S+)の－端子で読む"_qs);
    for (auto it = line.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() != answers.size() + 1) return {};
        Answer a;
        a.instrument = m.captured(4) == u"電流計"_qs ? &meter::kAmmeter : &meter::kVoltmeter;
        for (int r = 1; r <= a.instrument->range_count(); ++r) {
            if (QString::fromUtf8(a.instrument->range(r).caption) == m.captured(5)) a.range_no = r;
        }
        if (a.range_no == 0 || m.captured(3) != QString::fromUtf8(meter::unit_symbol(
                                                    a.instrument->range(a.range_no).unit))) {
            return {};
        }
        a.reading = m.captured(2).toDouble();
        answers.append(a);
    }
    return answers;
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
        QVERIFY2(run(tool, {u"-v"_qs}).code == 0,
                 qPrintable(tool + u" is needed (poppler-utils)"_qs));
    }
}

void TestWorksheet::needles_read_as_the_key_says_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("meters");
    QTest::addColumn<bool>("on_ticks");

    QTest::newRow("twelve voltmeters by default")
        << QStringList{u"--seed"_qs, u"11"_qs} << 12 << false;
    QTest::newRow("ammeters") << QStringList{u"--instrument"_qs, u"ammeter"_qs, u"--seed"_qs,
                                             u"12"_qs}
                              << 12 << false;
    QTest::newRow("mixed, nine in three rows")
        << QStringList{u"--instrument"_qs, u"mixed"_qs, u"--meters"_qs, u"9"_qs,
                       u"--seed"_qs,       u"13"_qs}
        << 9 << false;
    QTest::newRow("four, two by two")
        << QStringList{u"--meters"_qs, u"4"_qs,      u"--instrument"_qs,
                       u"mixed"_qs,    u"--seed"_qs, u"14"_qs}
        << 4 << false;
    QTest::newRow("one alone") << QStringList{u"--meters"_qs, u"1"_qs, u"--seed"_qs, u"15"_qs} << 1
                               << false;
    QTest::newRow("on ticks, mixed")
        << QStringList{u"--on-ticks"_qs, u"--instrument"_qs, u"mixed"_qs, u"--seed"_qs, u"16"_qs}
        << 12 << true;
}

void TestWorksheet::needles_read_as_the_key_says() {
    QFETCH(QStringList, options);
    QFETCH(int, meters);
    QFETCH(bool, on_ticks);

    const QString pdf = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".pdf"_qs);
    const Run made = trainer(QStringList{u"--worksheet"_qs, pdf} + options);
    QVERIFY2(made.code == 0, made.err.constData());

    const QString info = QString::fromUtf8(run(u"pdfinfo"_qs, {pdf}).out);
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_qs)), qPrintable(info));
    QVERIFY2(info.contains(u"(A4)"_qs), qPrintable(info));

    const QString sheet = text_of(pdf, 1);
    for (const QString& heading :
         {u"電圧計・電流計の読み方"_qs, u"練習プリント"_qs, u"名前"_qs, u"組・番"_qs}) {
        QVERIFY2(sheet.contains(heading), qPrintable(heading));
    }
    // Each meter has its name printed on it, and nothing else on the page says either.
    QCOMPARE(sheet.count(u"電圧計"_qs) + sheet.count(u"電流計"_qs) - 2, meters);
    QCOMPARE(sheet.count(QRegularExpression(u"（\\d+）"_qs)), meters);

    const QList<Answer> answers = key(text_of(pdf, 2));
    QCOMPARE(answers.size(), meters);
    if (options.contains(u"mixed"_qs) && meters > 1) {
        const auto ammeters = std::count_if(answers.begin(), answers.end(), [](const Answer& a) {
            return a.instrument == &meter::kAmmeter;
        });
        QVERIFY(ammeters > 0 && ammeters < meters);
    }

    const QString prefix = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(run(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, QString::number(kDpi), u"-f"_qs, u"1"_qs,
                                  u"-l"_qs, u"1"_qs, u"-singlefile"_qs, pdf, prefix})
                 .code,
             0);
    const QImage page(prefix + u".png"_qs);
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

void TestWorksheet::a_division_on_paper_data() {
    QTest::addColumn<int>("meters");
    QTest::addColumn<double>("least");  // mm
    QTest::newRow("six a page") << 6 << 1.2;
    QTest::newRow("twelve a page") << 12 << 0.9;
}

// Along the ticks' circle, the space between two ticks of the finer scale, the ammeter's.
void TestWorksheet::a_division_on_paper() {
    QFETCH(int, meters);
    QFETCH(double, least);
    for (const meter::Instrument* instrument : meter::kInstruments) {
        const double angle = meter::tick_angle(*instrument, 0) - meter::tick_angle(*instrument, 1);
        const double mm = worksheet::meter_on_page(meters, 0).m11() * meter::kTickRadius * angle;
        qInfo("%s, %d a page: a division is %.2f mm", instrument->option_name, meters, mm);
        QVERIFY2(mm >= least, qPrintable(QString::number(mm)));
    }
}

void TestWorksheet::same_seed_same_bytes() {
    const auto make = [this](const QString& name, const QString& seed) {
        const QString pdf = dir_.filePath(name);
        const Run made =
            trainer({u"--worksheet"_qs, pdf, u"--seed"_qs, seed, u"--instrument"_qs, u"mixed"_qs});
        QFile file(pdf);
        return made.code == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray first = make(u"first.pdf"_qs, u"42"_qs);
    QTest::qWait(1100);  // into another second of the clock, which the file must not show
    const QByteArray again = make(u"again.pdf"_qs, u"42"_qs);
    QVERIFY(!first.isEmpty());
    QCOMPARE(again, first);
    QVERIFY(text_of(dir_.filePath(u"first.pdf"_qs), 2) !=
            (make(u"other.pdf"_qs, u"43"_qs), text_of(dir_.filePath(u"other.pdf"_qs), 2)));
}

// Without --seed the sheet says which seed it was made with, and that seed makes it again.
void TestWorksheet::footer_seed_makes_the_sheet_again() {
    const QString chosen = dir_.filePath(u"chosen.pdf"_qs);
    QCOMPARE(trainer({u"--worksheet"_qs, chosen, u"--on-ticks"_qs}).code, 0);
    const auto seed = QRegularExpression(u"--seed (\\d+) --on-ticks"_qs).match(text_of(chosen, 1));
    QVERIFY(seed.hasMatch());
    const QString again = dir_.filePath(u"again-chosen.pdf"_qs);
    QCOMPARE(
        trainer({u"--worksheet"_qs, again, u"--on-ticks"_qs, u"--seed"_qs, seed.captured(1)}).code,
        0);
    QFile a(chosen), b(again);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
}

// The bytes the browser build will hand to a download are the file the desktop writes.
void TestWorksheet::library_bytes_are_the_program_file() {
    const QString path = dir_.filePath(u"program.pdf"_qs);
    QCOMPARE(trainer({u"--worksheet"_qs, path, u"--meters"_qs, u"6"_qs, u"--seed"_qs, u"77"_qs,
                      u"--instrument"_qs, u"ammeter"_qs})
                 .code,
             0);
    worksheet::Options options;
    options.meters = 6;
    options.seed = 77;
    options.instruments = {&meter::kAmmeter};
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(worksheet::pdf(options), file.readAll());
}

// Every needle stays on the scale of the terminal it is read on; most are on the best terminal,
// some on the next larger, none on a terminal where the needle hardly leaves zero.
void TestWorksheet::terminals_chosen() {
    int best = 0, larger = 0;
    for (const meter::Instrument* instrument : meter::kInstruments) {
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            worksheet::Options options;
            options.instruments = {instrument};
            options.seed = seed;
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
                    ++larger;
                }
            }
        }
    }
    const double share = static_cast<double>(larger) / (best + larger);
    QVERIFY2(share > 0.05 && share < 0.3, qPrintable(QString::number(share)));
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
        << u"書けませんでした"_qs;
    QTest::newRow("a folder, not a file")
        << QStringList{u"--worksheet"_qs, dir_.path()} << u"書けませんでした"_qs;
    QTest::newRow("sheet options without a sheet")
        << QStringList{u"--meters"_qs, u"4"_qs} << u"--worksheet"_qs;
}

// Refused with a message that names what is wrong, exit code 1, and no sheet written.
void TestWorksheet::refused() {
    QFETCH(QStringList, options);
    QFETCH(QString, said);

    const Run r = trainer(options);
    QCOMPARE(r.code, 1);
    QVERIFY2(QString::fromUtf8(r.err).contains(said), r.err.constData());
    QVERIFY(!QFile::exists(dir_.filePath(u"refused.pdf"_qs)));
    QVERIFY(!QFile::exists(dir_.filePath(u"no-such-folder"_qs)));
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
