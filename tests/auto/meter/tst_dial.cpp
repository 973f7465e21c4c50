#include <QLabel>
#include <QTest>
#include <cmath>
#include <vector>

#include "dial_fixture.h"
#include "meter/dial.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "meter/range_table.h"
#include "platform/form.h"
#include "quiz/quiz_layout.h"
#include "test_runtime.h"

// What the dial draws besides the quiz's own scale: highlighted ticks and the ammeter's scale.
// Each is drawn on a window's surface and compared with the dial drawn without it.

namespace {

constexpr int kLongReach = 150;  // from the pivot, as the quiz's dial test measures them
constexpr int kShortReach = 145;
constexpr int kDiscRadius = 133;
constexpr int kLitInside = 12;  // how far a lit tick runs into the disc
constexpr int kTicks = 41;
constexpr int kTicksPerLong = 5;  // the long ticks are 1, 6, 11, ..., 41

const QRgb kBlackRgb = meter::kBlack.rgb();
const QRgb kWhiteRgb = meter::kWhite.rgb();

bool is_long(int tick) { return (tick - 1) % kTicksPerLong == 0; }

double tick_angle(int tick) { return meter::kFirstAngle + tick * meter::kAngleStep; }

// The colours of the 3 x 3 pixels round a point.
QList<QRgb> around(const QImage& image, QPointF p) {
    QList<QRgb> colours;
    const QPoint c(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) colours << image.pixel(c + QPoint(dx, dy));
    }
    return colours;
}

}  // namespace

class TestDial : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void highlighted_ticks_data();
    void highlighted_ticks();
    void ammeter_scale_data();
    void ammeter_scale();
};

void TestDial::highlighted_ticks_data() {
    QTest::addColumn<std::vector<int>>("ticks");
    QTest::addColumn<std::vector<int>>("lit");
    QTest::newRow("a long tick and the short one after it")
        << std::vector<int>{11, 12} << std::vector<int>{11, 12};
    QTest::newRow("two short ticks") << std::vector<int>{17, 18} << std::vector<int>{17, 18};
    QTest::newRow("the ends of the scale") << std::vector<int>{1, 41} << std::vector<int>{1, 41};
    QTest::newRow("zero and the tick before it")
        << std::vector<int>{31, 30} << std::vector<int>{30, 31};
    QTest::newRow("one tick") << std::vector<int>{26} << std::vector<int>{26};
    QTest::newRow("numbers off the scale light nothing")
        << std::vector<int>{0, 42, -1} << std::vector<int>{};
}

// The lit ticks show in the highlight from the disc out to their reach, the others stay white,
// nothing else changes, and the plain scale drawn again gives back the dial.
void TestDial::highlighted_ticks() {
    QFETCH(std::vector<int>, ticks);
    QFETCH(std::vector<int>, lit);
    const Dial plain;
    Dial dial;
    std::vector<int> divisions;
    for (const int tick : ticks) divisions.push_back(meter::kZero - tick);
    meter::draw_scale(dial.form, meter::kVoltmeter, kPivot, meter::kNeedleLength, divisions);
    meter::draw_body(dial.form);
    const QImage& image = dial.form.surface();
    const QRgb highlight = meter::kHighlight.rgb();
    const auto is_lit = [&lit](int tick) {
        return std::find(lit.begin(), lit.end(), tick) != lit.end();
    };

    for (int tick = 1; tick <= kTicks; ++tick) {
        const int reach = is_long(tick) ? kLongReach : kShortReach;
        const QRgb expected = is_lit(tick) ? highlight : kWhiteRgb;
        const QRgb other = is_lit(tick) ? kWhiteRgb : highlight;
        const QRgb inside = is_lit(tick) ? highlight : kBlackRgb;
        for (int r : {reach - 1, reach - 3, kDiscRadius + 3}) {
            const QPointF p(kPivot.x() + r * std::cos(tick_angle(tick)),
                            kPivot.y() - r * std::sin(tick_angle(tick)));
            const QList<QRgb> seen = around(image, p);
            QVERIFY2(seen.contains(expected) && !seen.contains(other),
                     qPrintable(QString("tick %1 at %2 px").arg(tick).arg(r)));
        }
        // Inside the disc only a lit tick shows.
        const int r = kDiscRadius - kLitInside / 2;
        const QList<QRgb> seen =
            around(image, QPointF(kPivot.x() + r * std::cos(tick_angle(tick)),
                                  kPivot.y() - r * std::sin(tick_angle(tick))));
        QVERIFY2(seen.contains(inside) && (is_lit(tick) || !seen.contains(highlight)),
                 qPrintable(QString("tick %1 inside the disc").arg(tick)));
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == plain.form.surface().pixel(x, y)) continue;
            const double angle = std::atan2(kPivot.y() - y, x - kPivot.x());
            const int nearest =
                static_cast<int>(std::lround((angle - meter::kFirstAngle) / meter::kAngleStep));
            // A white tick turned, or the black of the disc where a lit tick runs into it.
            const double r = std::hypot(x - kPivot.x(), kPivot.y() - y);
            const QRgb was = plain.form.surface().pixel(x, y);
            const bool in_disc = r >= kDiscRadius - kLitInside - 1 && r <= kDiscRadius + 1;
            QVERIFY2(image.pixel(x, y) == highlight &&
                         (was == kWhiteRgb || (was == kBlackRgb && in_disc)) && is_lit(nearest),
                     qPrintable(QString("(%1, %2) by tick %3").arg(x).arg(y).arg(nearest)));
        }
    }

    meter::draw_scale(dial.form, meter::kVoltmeter, kPivot, meter::kNeedleLength);
    meter::draw_body(dial.form);
    QCOMPARE(dial.form.surface(), plain.form.surface());
}

void TestDial::ammeter_scale_data() {
    QTest::addColumn<std::vector<int>>("lit");
    QTest::newRow("none") << std::vector<int>{};
    QTest::newRow("two short ticks") << std::vector<int>{16, 17};
    QTest::newRow("a long tick and the short one after it") << std::vector<int>{45, 46};
    QTest::newRow("zero and full scale") << std::vector<int>{0, 50};
}

// The ammeter's fifty divisions over the whole arc: a long tick every fifth reaching as far as the
// voltmeter's long ones, the others as far as its short ones, the lit ones in the highlight; the
// plain scale drawn again gives back the ammeter's dial, bit for bit.
void TestDial::ammeter_scale() {
    QFETCH(std::vector<int>, lit);
    const meter::Instrument& ammeter = meter::kAmmeter;
    // A window with nothing drawn on it yet.
    struct Blank {
        TestRuntime rt;
        platform::Form form{rt, QString(), kSize, platform::Frame::Fixed};
    };
    const auto draw = [&ammeter](Blank& dial, std::span<const int> ticks) {
        meter::draw_scale(dial.form, ammeter, kPivot, meter::kNeedleLength, ticks);
        meter::draw_body(dial.form);
    };
    Blank plain;
    draw(plain, {});
    Blank dial;
    draw(dial, lit);
    Blank body;
    meter::draw_body(body.form);
    const QImage& image = dial.form.surface();
    const QRgb highlight = meter::kHighlight.rgb();
    for (int d = 0; d <= ammeter.divisions; ++d) {
        const bool is_lit = std::find(lit.begin(), lit.end(), d) != lit.end();
        const double angle =
            meter::kFirstAngle +
            (ammeter.zero_position - d * ammeter.positions_per_division) * meter::kAngleStep;
        const int reach = d % kTicksPerLong == 0 ? kLongReach : kShortReach;
        const auto at = [&](int r) {
            return around(image,
                          {kPivot.x() + r * std::cos(angle), kPivot.y() - r * std::sin(angle)});
        };
        const QRgb expected = is_lit ? highlight : kWhiteRgb;
        for (int r : {reach - 1, reach - 3, kDiscRadius + 3}) {
            QVERIFY2(at(r).contains(expected),
                     qPrintable(QString("tick %1 at %2 px").arg(d).arg(r)));
        }
        // The tip: nothing of the tick a few pixels beyond its reach (the 3 x 3 pixels looked at
        // and the square cap take two), where the body alone shows (at the left
        // end, the frame).
        const QPointF tip(kPivot.x() + (reach + 3) * std::cos(angle),
                          kPivot.y() - (reach + 3) * std::sin(angle));
        QVERIFY2(around(image, tip) == around(body.form.surface(), tip),
                 qPrintable(QString("tick %1 beyond its tip").arg(d)));
        const QList<QRgb> inside = at(kDiscRadius - kLitInside / 2);
        QVERIFY2(inside.contains(highlight) == is_lit,
                 qPrintable(QString("tick %1 inside the disc").arg(d)));
    }
    draw(dial, {});
    QCOMPARE(dial.form.surface(), plain.form.surface());
}

QTEST_MAIN(TestDial)
#include "tst_dial.moc"
