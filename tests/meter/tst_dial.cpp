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

// What the practice window draws on the meter besides the quiz's dial: highlighted ticks and
// the looks and leads of the terminals. Each is drawn on a window's surface and compared with
// the dial drawn without it.
Q_DECLARE_METATYPE(meter::TerminalLook)
using Looks = std::vector<meter::TerminalLook>;

namespace {

// Where the meter stands lower in the window, with room above it for the leads.
constexpr QPoint kLowered{0, 48};

constexpr int kLongReach = 150;  // from the pivot, as the quiz's dial test measures them
constexpr int kShortReach = 145;
constexpr int kDiscRadius = 133;
constexpr int kLitInside = 12;  // how far a lit tick runs into the disc
constexpr int kTicks = 41;
constexpr int kTicksPerLong = 5;  // the long ticks are 1, 6, 11, ..., 41
// The range terminals' centres from the left, and the row of the body's top edge they sit on.
constexpr int kTerminalX[] = {80, 150, 220};
constexpr int kTerminalY = 10;
constexpr int kPositiveX = 300;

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

QString look_name(meter::TerminalLook look) {
    switch (look) {
        case meter::TerminalLook::Plain:
            return u"plain"_qs;
        case meter::TerminalLook::Connected:
            return u"connected"_qs;
        case meter::TerminalLook::Overflow:
            return u"overflow"_qs;
    }
    return {};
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
    void terminal_ring_data();
    void terminal_ring();
    void lead_runs_from_above_the_meter_into_the_hole_data();
    void lead_runs_from_above_the_meter_into_the_hole();
    void positive_lead();
    void look_after_looks_data();
    void look_after_looks();
    void terminal_area_takes_in_terminal_post_and_caption_data();
    void terminal_area_takes_in_terminal_post_and_caption();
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

void TestDial::terminal_ring_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<meter::TerminalLook>("look");
    QTest::addColumn<QColor>("ring");
    const std::pair<meter::TerminalLook, QColor> looks[] = {
        {meter::TerminalLook::Plain, meter::kLightMagenta},
        {meter::TerminalLook::Connected, meter::kYellow},
        {meter::TerminalLook::Overflow, meter::kLightRed},
    };
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        for (const auto& [look, ring] : looks) {
            QTest::addRow("slot %d %s", slot, qPrintable(look_name(look))) << slot << look << ring;
        }
    }
}

// The ring takes the look's colour on both sides of the hole, the hole stays black below the
// lead's end, and the other terminals keep the body's colours.
void TestDial::terminal_ring() {
    QFETCH(int, slot);
    QFETCH(meter::TerminalLook, look);
    QFETCH(QColor, ring);
    Dial dial(kLowered);
    meter::draw_terminal(dial.form, slot, look);
    const int x = kTerminalX[slot];
    QCOMPARE(dial.at(x - 10, kTerminalY), ring.rgb());
    QCOMPARE(dial.at(x + 10, kTerminalY), ring.rgb());
    QCOMPARE(dial.at(x + 4, kTerminalY + 1), kBlackRgb);  // the hole
    QCOMPARE(dial.at(x, kTerminalY + 2), kBlackRgb);
    for (int other = 0; other < meter::kTerminalCount; ++other) {
        if (other != slot)
            QCOMPARE(dial.at(kTerminalX[other] + 10, kTerminalY), meter::kLightMagenta.rgb());
    }
    QCOMPARE(dial.at(kPositiveX + 10, kTerminalY), meter::kRed.rgb());
}

void TestDial::lead_runs_from_above_the_meter_into_the_hole_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<meter::TerminalLook>("look");
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        for (auto look : {meter::TerminalLook::Connected, meter::TerminalLook::Overflow}) {
            QTest::addRow("slot %d %s", slot, qPrintable(look_name(look))) << slot << look;
        }
    }
}

// Three grey columns from kLeadTop down through the ring to the hole's centre, and no wider,
// higher or lower.
void TestDial::lead_runs_from_above_the_meter_into_the_hole() {
    QFETCH(int, slot);
    QFETCH(meter::TerminalLook, look);
    Dial dial(kLowered);
    meter::draw_terminal(dial.form, slot, look);
    const int x = kTerminalX[slot];
    const QRgb grey = meter::kLightGrey.rgb();
    for (int y = meter::kLeadTop; y <= kTerminalY; ++y) {
        for (int dx = -1; dx <= 1; ++dx) {
            QVERIFY2(dial.at(x + dx, y) == grey,
                     qPrintable(QString("(%1, %2)").arg(x + dx).arg(y)));
        }
    }
    for (int y = meter::kLeadTop; y < 0; ++y) {
        QCOMPARE(dial.at(x - 2, y), kBlackRgb);
        QCOMPARE(dial.at(x + 2, y), kBlackRgb);
    }
    QCOMPARE(dial.at(x, meter::kLeadTop - 1), kBlackRgb);
    QCOMPARE(dial.at(x, kTerminalY + 1), kBlackRgb);
}

void TestDial::positive_lead() {
    Dial dial(kLowered);
    meter::draw_positive_lead(dial.form);
    const QRgb red = meter::kLightRed.rgb();
    for (int y = meter::kLeadTop; y <= kTerminalY; ++y) {
        for (int dx = -1; dx <= 1; ++dx) QCOMPARE(dial.at(kPositiveX + dx, y), red);
    }
    QCOMPARE(dial.at(kPositiveX - 2, -1), kBlackRgb);
    QCOMPARE(dial.at(kPositiveX + 2, -1), kBlackRgb);
    QCOMPARE(dial.at(kPositiveX + 10, kTerminalY), meter::kRed.rgb());
    QCOMPARE(dial.at(kPositiveX - 7, kTerminalY), meter::kLightMagenta.rgb());  // the hole's rim
    QCOMPARE(dial.at(kPositiveX, 40), kWhiteRgb);                               // the post
}

void TestDial::look_after_looks_data() {
    using meter::TerminalLook;
    QTest::addColumn<Looks>("before");
    QTest::addColumn<TerminalLook>("look");
    const TerminalLook all[] = {TerminalLook::Plain, TerminalLook::Connected,
                                TerminalLook::Overflow};
    for (TerminalLook look : all) {
        for (TerminalLook before : all) {
            QTest::addRow("%s after %s", qPrintable(look_name(look)), qPrintable(look_name(before)))
                << Looks{before} << look;
        }
        QTest::addRow("%s after connected and overflow", qPrintable(look_name(look)))
            << Looks{TerminalLook::Connected, TerminalLook::Overflow} << look;
    }
}

// Whatever a terminal showed before, a look gives the same whole picture as on a fresh dial;
// Plain gives back the body's own, on every slot, with the leads inside the window.
void TestDial::look_after_looks() {
    QFETCH(Looks, before);
    QFETCH(meter::TerminalLook, look);
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        Dial fresh(kLowered);
        meter::draw_positive_lead(fresh.form);
        if (look != meter::TerminalLook::Plain) meter::draw_terminal(fresh.form, slot, look);

        // Each over the XOR mode a needle leaves the window in.
        Dial dial(kLowered);
        const auto draw = [&dial, slot](meter::TerminalLook l) {
            dial.form.setDrawMode(platform::DrawMode::Xor);
            meter::draw_terminal(dial.form, slot, l);
        };
        dial.form.setDrawMode(platform::DrawMode::Xor);
        meter::draw_positive_lead(dial.form);
        for (meter::TerminalLook b : before) draw(b);
        draw(look);
        QVERIFY2(dial.form.surface() == fresh.form.surface(),
                 qPrintable(QString("slot %1").arg(slot)));
    }
}

void TestDial::terminal_area_takes_in_terminal_post_and_caption_data() {
    QTest::addColumn<int>("slot");
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        QTest::addRow("slot %d, %s", slot,
                      meter::kVoltmeter.range(meter::kVoltmeter.range_no_at_terminal(slot)).caption)
            << slot;
    }
}

// Every pixel a connected terminal and its lead put on a black window, the quiz window's
// caption of the terminal, and nothing of the neighbours' areas.
void TestDial::terminal_area_takes_in_terminal_post_and_caption() {
    QFETCH(int, slot);
    const QRect area = meter::terminal_area(meter::kVoltmeter, slot);
    QVERIFY(area.contains(kTerminalX[slot], kTerminalY));
    QCOMPARE(area.top(), meter::kLeadTop);

    TestRuntime rt;
    platform::Form black(rt, QString(), kSize, platform::Frame::Fixed);
    black.setDrawOrigin(kLowered);
    meter::draw_terminal(black, slot, meter::TerminalLook::Connected);
    int drawn = 0;
    for (int y = 0; y < kSize.height(); ++y) {
        for (int x = 0; x < kSize.width(); ++x) {
            if (black.surface().pixel(x, y) == kBlackRgb) continue;
            ++drawn;
            QVERIFY2(area.contains(QPoint(x, y) - kLowered),
                     qPrintable(QString("(%1, %2)").arg(x).arg(y - kLowered.y())));
        }
    }
    QVERIFY(drawn > 0);

    quiz::QuizLayout quiz(rt);
    const auto* caption = quiz.findChild<QLabel*>(u"Label4_"_qs + QString::number(slot));
    QVERIFY(caption);
    QVERIFY2(area.contains(caption->geometry()),
             qPrintable(QString("caption at x %1 to %2, y %3 to %4")
                            .arg(caption->geometry().left())
                            .arg(caption->geometry().right())
                            .arg(caption->geometry().top())
                            .arg(caption->geometry().bottom())));
    for (int other = 0; other < meter::kTerminalCount; ++other) {
        if (other != slot)
            QVERIFY(!area.intersects(meter::terminal_area(meter::kVoltmeter, other)));
    }
}

QTEST_MAIN(TestDial)
#include "tst_dial.moc"
