#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <numbers>

#include "colour_vision.h"
#include "meter/geometry.h"
#include "meter/textbook.h"
#include "test_runtime.h"

using colour_vision::Vision;
using meter::Instrument;

Q_DECLARE_METATYPE(const meter::MeterPalette*)
Q_DECLARE_METATYPE(Vision)

// The textbook face: its rows of numbers, the needle's place among its ticks, its palettes as
// every eye sees them, and where the needle may go.
class TestTextbook : public QObject {
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void zero_at_the_left_end_full_scale_at_the_right();
    void needle_stands_where_the_models_put_it_data();
    void needle_stands_where_the_models_put_it();
    void palettes_data();
    void palettes();
    void lit_ticks_stand_apart_data();
    void lit_ticks_stand_apart();
    void needle_never_crosses_the_dials_texts_data();
    void needle_never_crosses_the_dials_texts();
};

void TestTextbook::rows_data() {
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("numbers");  // every tenth of the scale, from zero
    const auto& v = meter::kVoltmeter;
    const auto& a = meter::kAmmeter;
    QTest::newRow("300 V outermost") << &v << 1 << 0 << QStringList{"0", "100", "200", "300"};
    QTest::newRow("15 V") << &v << 2 << 1 << QStringList{"0", "5", "10", "15"};
    QTest::newRow("3 V innermost") << &v << 3 << 2 << QStringList{"0", "1", "2", "3"};
    QTest::newRow("5 A outermost") << &a << 1 << 0 << QStringList{"0", "1", "2", "3", "4", "5"};
    QTest::newRow("500 mA, below 5 A though its number is larger")
        << &a << 2 << 1 << QStringList{"0", "100", "200", "300", "400", "500"};
    QTest::newRow("50 mA innermost")
        << &a << 3 << 2 << QStringList{"0", "10", "20", "30", "40", "50"};
}

void TestTextbook::rows() {
    QFETCH(const Instrument*, instrument);
    QFETCH(int, range_no);
    QFETCH(int, row);
    QFETCH(QStringList, numbers);
    QCOMPARE(meter::row_of(*instrument, range_no), row);
    QStringList printed;
    for (int d = 0; d <= instrument->divisions; d += meter::kDivisionsPerNumber) {
        printed << meter::row_number(*instrument, range_no, d);
    }
    QCOMPARE(printed, numbers);
    // Nearer the ticks, the row has the larger radius, and the rows keep apart.
    if (row > 0) QVERIFY(meter::row_radius(row - 1) - meter::row_radius(row) >= 15);
    QVERIFY(meter::row_radius(0) < meter::kTickRadius);
}

// Both scales fill the same arc, zero at its left end.
void TestTextbook::zero_at_the_left_end_full_scale_at_the_right() {
    for (const Instrument* instrument : meter::kInstruments) {
        const double zero = meter::tick_angle(*instrument, 0);
        const double full = meter::tick_angle(*instrument, instrument->divisions);
        // The quiz's dial has the same arc: from its left end to its full scale.
        QCOMPARE(zero, meter::kFirstAngle + meter::kLeftEnd * meter::kAngleStep);
        QCOMPARE(full, meter::kFirstAngle + 1 * meter::kAngleStep);
        // Upright: as far left of the top as right of it.
        QVERIFY(std::abs((zero - std::numbers::pi / 2) - (std::numbers::pi / 2 - full)) < 0.01);
    }
}

void TestTextbook::needle_stands_where_the_models_put_it_data() {
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<double>("divisions");
    for (const Instrument* instrument : meter::kInstruments) {
        for (const double d : {0.0, 0.1, 16.7, 29.95, double(instrument->divisions)}) {
            QTest::addRow("%s at %g", instrument->option_name, d) << instrument << d;
        }
    }
}

// The models speak of needle positions: a position so many divisions from zero stands on the
// face that many divisions from its zero tick.
void TestTextbook::needle_stands_where_the_models_put_it() {
    QFETCH(const Instrument*, instrument);
    QFETCH(double, divisions);
    QVERIFY(std::abs(meter::needle_angle(*instrument, instrument->position(divisions)) -
                     meter::tick_angle(*instrument, divisions)) < 1e-12);
}

void TestTextbook::palettes_data() {
    QTest::addColumn<const meter::MeterPalette*>("palette");
    QTest::newRow("dark") << &meter::kDarkMeter;
    QTest::newRow("light") << &meter::kLightMeter;
}

// The + terminal is a graphic that must be found: 3:1 against the body it stands on. The scale
// and the needle are what is read: 7:1.
void TestTextbook::palettes() {
    QFETCH(const meter::MeterPalette*, palette);
    const double positive = colour_vision::contrast_ratio(palette->positive, palette->background);
    qInfo("+ terminal %.2f:1", positive);
    QVERIFY2(positive >= 3, qPrintable(QString::number(positive)));
    QVERIFY(colour_vision::contrast_ratio(palette->ink, palette->background) >= 7);
    QVERIFY(colour_vision::contrast_ratio(palette->needle, palette->background) >= 7);
    QVERIFY(colour_vision::contrast_ratio(palette->lit, palette->background) >= 3);
}

void TestTextbook::lit_ticks_stand_apart_data() {
    QTest::addColumn<const meter::MeterPalette*>("palette");
    QTest::addColumn<Vision>("vision");
    const std::pair<const char*, Vision> visions[] = {{"normal", Vision::Normal},
                                                      {"protan", Vision::Protan},
                                                      {"deutan", Vision::Deutan},
                                                      {"tritan", Vision::Tritan}};
    for (const auto& [name, vision] : visions) {
        QTest::addRow("dark, %s", name) << &meter::kDarkMeter << vision;
        QTest::addRow("light, %s", name) << &meter::kLightMeter << vision;
    }
}

// A lit tick differs from the plain ones in colour to every eye, by a clear CIELAB difference,
// as well as by being longer and wider (which the practice window's tests see on screen).
void TestTextbook::lit_ticks_stand_apart() {
    QFETCH(const meter::MeterPalette*, palette);
    QFETCH(Vision, vision);
    const double apart = colour_vision::difference(palette->lit, palette->ink, vision);
    qInfo("lit and plain ticks %.1f apart (CIE76)", apart);
    QVERIFY2(apart >= 30, qPrintable(QString::number(apart)));
    // The lit colour is not lost on the ground either.
    QVERIFY(colour_vision::difference(palette->lit, palette->background, vision) >= 30);
}

void TestTextbook::needle_never_crosses_the_dials_texts_data() {
    QTest::addColumn<const Instrument*>("instrument");
    QTest::addColumn<double>("text_scale");
    QTest::newRow("voltmeter") << &meter::kVoltmeter << 1.0;
    QTest::newRow("ammeter") << &meter::kAmmeter << 1.0;
    QTest::newRow("voltmeter on paper") << &meter::kVoltmeter << 1.2;
    QTest::newRow("ammeter on paper") << &meter::kAmmeter << 1.2;
}

// The unit and the meter's name stand where no needle goes, from zero to its stop beyond full
// scale; the needle runs only over the numbers, which it is drawn in front of.
void TestTextbook::needle_never_crosses_the_dials_texts() {
    QFETCH(const Instrument*, instrument);
    QFETCH(double, text_scale);
    const QSize size = meter::kTextbookArea.size().toSize();
    const auto paint = [&](std::optional<double> needle) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        meter::MeterScene scene;
        scene.instrument = instrument;
        scene.needle = needle;
        scene.text_scale = text_scale;
        meter::paint_meter(painter, scene, meter::kDarkMeter);
        return image;
    };
    const QImage plain = paint(std::nullopt);
    // The ink of the dial's texts: what stands in the dial's lower corners.
    const QRectF corners[] = {meter::unit_area(), meter::name_area()};
    for (const QRectF& corner : corners) {
        int ink = 0;
        const QRect box = corner.toAlignedRect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) ink += qGray(plain.pixel(x, y)) > 128;
        }
        QVERIFY2(ink > 20, "the text stands in its corner");
    }
    for (double p = meter::kStopPosition; p <= instrument->zero_position; p += 0.25) {
        const QImage with = paint(p);
        for (const QRectF& corner : corners) {
            const QRect box = corner.toAlignedRect().adjusted(-2, -2, 2, 2);
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (with.pixel(x, y) != plain.pixel(x, y)) {
                        QFAIL(qPrintable(
                            u"the needle at %1 runs through (%2, %3)"_qs.arg(p).arg(x).arg(y)));
                    }
                }
            }
        }
    }
}

QTEST_MAIN(TestTextbook)
#include "tst_textbook.moc"
