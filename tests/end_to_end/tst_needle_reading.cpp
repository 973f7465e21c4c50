#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <vector>

#include "meter/textbook.h"
#include "practice_fixture.h"

using practice::PracticeModel;

// The practice's meter read as a pupil reads it, from the window's own picture at its normal
// size: find the needle, find the ticks beside it, count them from zero and estimate between
// them. A needle drawn where the reading puts it comes back within a twentieth of a division.
class TestNeedleReading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void needles_read_from_the_window_data();
    void needles_read_from_the_window();
    void a_needle_a_tenth_off_is_seen();
};

namespace {

// How much a pixel differs from the dial's ground, 0 to 1.
double ink(const QImage& image, int x, int y, QColor ground) {
    const QRgb p = image.pixel(x, y);
    return std::abs(qGray(p) - qGray(ground.rgb())) / 255.0;
}

struct Polar {
    double radius, angle;
};
Polar polar(QPointF pivot, double x, double y) {
    const double dx = x - pivot.x(), dy = pivot.y() - y;
    return {std::hypot(dx, dy), std::atan2(dy, dx)};
}

// The needle's angle: the darkness-weighted mean angle of the pixels along the line that
// carries most ink between the pivot's cap and the rows of numbers, where nothing else is drawn.
double needle_angle(const QImage& meter, QPointF pivot, QColor ground) {
    constexpr double kFrom = 16, kTo = 160;
    double best = 0, best_ink = -1;
    for (double a = 0.3; a < std::numbers::pi - 0.3; a += 0.002) {
        double sum = 0;
        for (double r = kFrom; r < kTo; r += 1) {
            sum += ink(meter, static_cast<int>(pivot.x() + r * std::cos(a)),
                       static_cast<int>(pivot.y() - r * std::sin(a)), ground);
        }
        if (sum > best_ink) best_ink = sum, best = a;
    }
    double weight = 0, moment = 0;
    for (int y = static_cast<int>(pivot.y() - kTo) - 1; y <= pivot.y(); ++y) {
        for (int x = static_cast<int>(pivot.x() - kTo) - 1; x <= pivot.x() + kTo + 1; ++x) {
            if (!meter.rect().contains(x, y)) continue;
            const Polar p = polar(pivot, x + 0.5, y + 0.5);
            if (p.radius < kFrom || p.radius > kTo) continue;
            if (std::abs(p.angle - best) * p.radius > 3) continue;
            const double w = ink(meter, x, y, ground);
            weight += w;
            moment += w * p.angle;
        }
    }
    return moment / weight;
}

// The ticks' angles from the left end: each the centre of darkness of a run of ink on a ring just
// beyond the needle's tip and short of the short ticks' ends, where only ticks are drawn.
std::vector<double> tick_angles(const QImage& meter, QPointF pivot, QColor ground) {
    constexpr double kInner = meter::kNeedleReach + 1.5;
    constexpr double kOuter = meter::kTickRadius + meter::kShortTick - 1;
    constexpr double kBin = 0.0005;  // radians: a tenth of a pixel on the ring
    std::map<long, double> bins;
    for (int y = 0; y < meter.height(); ++y) {
        for (int x = 0; x < meter.width(); ++x) {
            const Polar p = polar(pivot, x + 0.5, y + 0.5);
            if (p.radius < kInner || p.radius > kOuter) continue;
            const double w = ink(meter, x, y, ground);
            if (w > 0) bins[std::lround(p.angle / kBin)] += w;
        }
    }
    // Runs of bins with ink, apart by more than a pixel's width of none; a tick, which crosses
    // the ring square, is a narrow one, where the dial's frame crosses it aslant.
    std::vector<double> ticks;
    double weight = 0, moment = 0;
    long first = 0, last = 0;
    const auto run_ends = [&] {
        if (weight > 0 && (last - first) * kBin * kInner < 3) ticks.push_back(moment / weight);
        weight = moment = 0;
    };
    for (const auto& [bin, w] : bins) {
        if (weight > 0 && (bin - last) * kBin * kInner > 1.5) run_ends();
        if (weight == 0) first = bin;
        weight += w;
        moment += w * bin * kBin;
        last = bin;
    }
    run_ends();
    std::reverse(ticks.begin(), ticks.end());  // from zero at the left
    return ticks;
}

// Divisions from zero, as read off `meter`; negative when it cannot be read.
double read_meter(const QImage& meter, QPointF pivot, QColor ground, int divisions) {
    const std::vector<double> ticks = tick_angles(meter, pivot, ground);
    if (static_cast<int>(ticks.size()) != divisions + 1) return -1;
    const double needle = needle_angle(meter, pivot, ground);
    for (int k = 0; k < divisions; ++k) {
        if (needle <= ticks[k] && needle >= ticks[k + 1]) {
            return k + (ticks[k] - needle) / (ticks[k] - ticks[k + 1]);
        }
    }
    return -1;
}

// The window's picture, cut to its meter.
QImage meter_in_window(PracticeFixture& fx) {
    const QImage window = fx.window().grab().toImage().convertToFormat(QImage::Format_RGB32);
    return window.copy(fx.window().meter().geometry());
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

}  // namespace

void TestNeedleReading::needles_read_from_the_window_data() {
    QTest::addColumn<const meter::Instrument*>("instrument");
    QTest::addColumn<bool>("light");
    QTest::newRow("voltmeter") << &meter::kVoltmeter << false;
    QTest::newRow("ammeter") << &meter::kAmmeter << false;
    QTest::newRow("ammeter, light view") << &meter::kAmmeter << true;
}

// Random questions, each read on a terminal drawn at random among those that hold it, so that
// every terminal comes up; the needle stands where the practice's sweep leaves it.
void TestNeedleReading::needles_read_from_the_window() {
    QFETCH(const meter::Instrument*, instrument);
    QFETCH(bool, light);
    constexpr int kNeedles = 200;
    std::mt19937 random(19);
    std::uniform_real_distribution<float> uniform(0, 1);
    std::vector<float> values;
    for (int i = 0; i < 2 * kNeedles; ++i) values.push_back(uniform(random));
    PracticeFixture fx(PracticeFixture::Scripted{values}, *instrument);
    fx.window().setLightView(light);
    const QColor ground = fx.window().meter().palette().background;
    const QPointF pivot = meter::kTextbookPivot;

    std::vector<double> errors;
    std::array<int, meter::kTerminalCount + 1> on_terminal{};
    for (int n = 0; n < kNeedles; ++n) {
        if (fx.model().phase() == PracticeModel::Phase::Over) fx.click(u"Again"_qs);
        const int best = reading::best_terminal(*instrument, fx.model().quantity());
        // Range numbers count from the largest terminal: any up to the best one holds it.
        const int range_no = 1 + static_cast<int>(random() % static_cast<unsigned>(best));
        fx.connect(range_no);
        QVERIFY(!fx.model().over());
        const double truth =
            reading::deflection(*instrument, fx.model().quantity(), range_no).divisions;
        const double read = read_meter(meter_in_window(fx), pivot, ground, instrument->divisions);
        QVERIFY2(read >= 0, qPrintable(u"needle %1 at %2 divisions not read"_qs.arg(n).arg(truth)));
        errors.push_back(std::abs(read - truth));
        ++on_terminal[static_cast<std::size_t>(range_no)];
        fx.enter(reading::format_reading(
            *instrument, reading::in_unit(*instrument, fx.model().quantity(), range_no), range_no));
        fx.click(u"Command3"_qs);
    }
    for (int r = 1; r <= meter::kTerminalCount; ++r) QVERIFY(on_terminal[r] > 0);
    const double p95 = quantile(errors, 0.95);
    qInfo(
        "%s: %d needles (%d, %d and %d on the terminals from the largest), error in "
        "divisions: median %.4f, 95th percentile %.4f, max %.4f",
        QTest::currentDataTag(), kNeedles, on_terminal[1], on_terminal[2], on_terminal[3],
        quantile(errors, 0.5), p95, *std::max_element(errors.begin(), errors.end()));
    QVERIFY2(p95 < 0.05, qPrintable(u"95th percentile %1 divisions"_qs.arg(p95)));
}

// The reading is fine enough to tell a needle a tenth of a division off: drawn there by hand,
// it reads a tenth off.
void TestNeedleReading::a_needle_a_tenth_off_is_seen() {
    PracticeFixture fx({8350});  // 16.7 divisions on 15 V
    fx.connect(2);
    const meter::Instrument& voltmeter = meter::kVoltmeter;
    const double at = fx.window().needle()->position();
    const QPointF pivot = meter::kTextbookPivot;
    const QColor ground = meter::kDarkMeter.background;
    const double read = read_meter(meter_in_window(fx), pivot, ground, voltmeter.divisions);
    fx.window().meter().setNeedle(at - 0.1 * voltmeter.positions_per_division);
    const double off = read_meter(meter_in_window(fx), pivot, ground, voltmeter.divisions);
    QVERIFY2(std::abs(read - 16.7) < 0.05, qPrintable(QString::number(read)));
    QVERIFY2(std::abs(off - 16.8) < 0.05, qPrintable(QString::number(off)));
}

QTEST_MAIN(TestNeedleReading)
#include "tst_needle_reading.moc"
