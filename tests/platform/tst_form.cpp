#include <QTest>
#include <functional>

#include "meter/palette.h"
#include "platform/form.h"
#include "test_runtime.h"

// The window's drawing: what XOR promises, what hiding takes away, what is painted on screen.
using ShowOrHide = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(ShowOrHide)

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void xor_twice_restores_data();
    void xor_twice_restores();
    void copy_mode_paints_pen_colour();
    void hiding_clears_to_black();
    void any_way_of_showing_activates_once_data();
    void any_way_of_showing_activates_once();
    void any_way_of_hiding_clears_data();
    void any_way_of_hiding_clears();
    void screen_shows_surface();
    void current_point_follows_figures();
    void draw_origin_shifts_figures_data();
    void draw_origin_shifts_figures();
    void draw_origin_repaints_where_it_drew();

private:
    static void draw_scene(platform::Form& form);
    static void draw_figures(platform::Form& form, QPointF at);
};

// A little of everything the meter has: lines, boxes and a filled ellipse in several colours.
void TestForm::draw_scene(platform::Form& form) {
    form.setDrawMode(platform::DrawMode::Copy);
    form.line({10, 10}, {150, 90}, Qt::white);
    form.box({20, 30}, {120, 80}, meter::kLightMagenta);
    form.setFillStyle(platform::FillStyle::Solid);
    form.setFillColor(meter::kRed);
    form.circle({80, 60}, 30, meter::kLightMagenta, 0.54);
}

void TestForm::xor_twice_restores_data() {
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("whole pixels") << QPointF(195, 270) << QPointF(128, 147);
    QTest::newRow("fractional ends") << QPointF(195, 270) << QPointF(123.19, 138.31);
    QTest::newRow("across the drawing") << QPointF(5, 95) << QPointF(155, 5);
    QTest::newRow("single pixel") << QPointF(40, 40) << QPointF(40, 40);
}

void TestForm::xor_twice_restores() {
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {300, 300}, platform::Frame::Fixed);
    draw_scene(form);
    const QImage before = form.surface().copy();

    form.setDrawMode(platform::DrawMode::Xor);
    form.line(from, to, Qt::white);
    QVERIFY(form.surface() != before);  // the line shows
    form.line(from, to, Qt::white);
    QCOMPARE(form.surface(), before);
}

void TestForm::copy_mode_paints_pen_colour() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {100, 100}, platform::Frame::Fixed);
    form.line({0, 50}, {99, 50}, meter::kLightMagenta);
    form.line({50, 0}, {50, 99}, Qt::white);
    QCOMPARE(form.surface().pixel(10, 50), meter::kLightMagenta.rgb());
    QCOMPARE(form.surface().pixel(50, 50), qRgb(255, 255, 255));  // copy: the pen wins
    form.setDrawMode(platform::DrawMode::Xor);
    form.line({0, 20}, {99, 20}, meter::kLightMagenta);
    QCOMPARE(form.surface().pixel(10, 20), meter::kLightMagenta.rgb());  // xor over black: the pen
    QCOMPARE(form.surface().pixel(50, 20), qRgb(0, 255, 0));             // over white: pen ^ screen
}

void TestForm::hiding_clears_to_black() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {200, 200}, platform::Frame::Fixed);
    form.show();
    draw_scene(form);
    form.hide();
    QImage black(form.surface().size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(form.surface(), black);
}

namespace {

struct CountingForm : platform::Form {
    using Form::Form;
    int activations = 0;
    void onActivated() override { ++activations; }
};

using Way = ShowOrHide;

}  // namespace

void TestForm::any_way_of_showing_activates_once_data() {
    QTest::addColumn<Way>("show");
    QTest::newRow("show") << Way([](QWidget& w) { w.show(); });
    QTest::newRow("setVisible") << Way([](QWidget& w) { w.setVisible(true); });
    QTest::newRow("showNormal") << Way([](QWidget& w) { w.showNormal(); });
}

// However the window is shown, its activate handler runs once, from the event loop, and only
// when it was hidden before.
void TestForm::any_way_of_showing_activates_once() {
    QFETCH(Way, show);
    TestRuntime rt;
    CountingForm form(rt, u"t"_qs, {200, 200}, platform::Frame::Fixed);
    show(form);
    QCOMPARE(form.activations, 0);  // not inside the show
    show(form);                     // twice before the loop runs: still one activation
    QCoreApplication::processEvents();
    QCOMPARE(form.activations, 1);
    show(form);  // already shown
    QCoreApplication::processEvents();
    QCOMPARE(form.activations, 1);
    form.hide();
    show(form);
    QCoreApplication::processEvents();
    QCOMPARE(form.activations, 2);
    form.hide();
    show(form);
    form.hide();  // hidden again before its activation came
    QCoreApplication::processEvents();
    QCOMPARE(form.activations, 2);
}

void TestForm::any_way_of_hiding_clears_data() {
    QTest::addColumn<Way>("hide");
    QTest::newRow("hide") << Way([](QWidget& w) { w.hide(); });
    QTest::newRow("setVisible") << Way([](QWidget& w) { w.setVisible(false); });
    QTest::newRow("through the frame") << Way([](QWidget& w) { w.close(); });
}

void TestForm::any_way_of_hiding_clears() {
    QFETCH(Way, hide);
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {200, 200}, platform::Frame::Fixed);
    form.show();
    draw_scene(form);
    hide(form);
    QVERIFY(form.isHidden());
    QImage black(form.surface().size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(form.surface(), black);
}

// A window's paint copies the surface, so whatever covered the window takes nothing away.
void TestForm::screen_shows_surface() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {200, 200}, platform::Frame::Fixed);
    form.show();
    draw_scene(form);
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, form.surface());
}

void TestForm::current_point_follows_figures() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {100, 100}, platform::Frame::Fixed);
    form.setForeColor(Qt::white);
    form.line({10, 10}, {20, 10});
    form.lineTo({20, 40});
    QCOMPARE(form.currentPoint(), QPointF(20, 40));
    QCOMPARE(form.surface().pixel(20, 25), qRgb(255, 255, 255));  // drawn from (20, 10)
    form.circle({50, 50}, 5, Qt::white);
    QCOMPARE(form.currentPoint(), QPointF(50, 50));
}

// Every kind of figure, with fractional points, a filled ellipse and a run of lineTo.
void TestForm::draw_figures(platform::Form& form, QPointF at) {
    form.setDrawMode(platform::DrawMode::Copy);
    form.setFillStyle(platform::FillStyle::Transparent);
    form.line(at + QPointF(5, 95), at + QPointF(123.19, 38.31), Qt::white);
    form.box(at + QPointF(20.5, 30), at + QPointF(120, 80.7), meter::kLightMagenta);
    form.setFillStyle(platform::FillStyle::Solid);
    form.setFillColor(meter::kRed);
    form.circle(at + QPointF(80, 60), 13, meter::kLightMagenta, 0.54);
    form.setForeColor(meter::kYellow);
    form.line(at + QPointF(140, 10), at + QPointF(150, 20));
    form.lineTo(at + QPointF(140.4, 33.6));
    form.lineTo(at + QPointF(150, 40));
    form.setDrawMode(platform::DrawMode::Xor);
    form.line(at + QPointF(0, 50), at + QPointF(160, 50), Qt::white);
}

void TestForm::draw_origin_shifts_figures_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("none") << QPoint(0, 0);
    QTest::newRow("the meter 48 px lower") << QPoint(0, 48);
    QTest::newRow("right and up, partly off the surface") << QPoint(37, -20);
}

void TestForm::draw_origin_shifts_figures() {
    QFETCH(QPoint, origin);
    TestRuntime rt;
    platform::Form shifted(rt, u"t"_qs, {240, 200}, platform::Frame::Fixed);
    shifted.setDrawOrigin(origin);
    QCOMPARE(shifted.drawOrigin(), origin);
    draw_figures(shifted, {0, 0});
    platform::Form moved(rt, u"t"_qs, {240, 200}, platform::Frame::Fixed);
    draw_figures(moved, QPointF(origin));

    QCOMPARE(shifted.surface(), moved.surface());
    QCOMPARE(shifted.currentPoint(), QPointF(160, 50));  // in drawing coordinates
}

namespace {

struct PaintRecorder : platform::Form {
    using Form::Form;
    QRegion painted;
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        Form::paintEvent(event);
    }
};

}  // namespace

// Each call repaints what it touched where it lies in the window, not where its coordinates
// would put it without the origin.
void TestForm::draw_origin_repaints_where_it_drew() {
    TestRuntime rt;
    PaintRecorder form(rt, u"t"_qs, {200, 200}, platform::Frame::Fixed);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    form.painted = QRegion();

    form.setDrawOrigin({30, 100});
    form.line({10, 10}, {60, 10}, Qt::white);
    form.box({5, 30}, {40, 60}, Qt::white);
    QCoreApplication::processEvents();

    const QRegion drawn = QRegion(40, 110, 51, 1) + QRegion(35, 130, 36, 31);
    QCOMPARE(form.painted.intersected(drawn), drawn);
    QVERIFY(!form.painted.intersects(QRect(0, 0, 200, 100)));  // the coordinates as given
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(50, 110), qRgb(255, 255, 255));
    QCOMPARE(shown, form.surface());
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
