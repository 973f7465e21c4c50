#include <QTest>
#include <functional>

#include "meter/palette.h"
#include "platform/form.h"
#include "test_runtime.h"

// The window's drawing: what XOR promises, what hiding takes away, what is painted on screen.
using ShowOrHide = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(ShowOrHide)

class TestSurface : public QObject {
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

private:
    static void draw_scene(platform::Form& form);
};

// A little of everything the meter has: lines, boxes and a filled ellipse in several colours.
void TestSurface::draw_scene(platform::Form& form) {
    form.setDrawMode(platform::DrawMode::Copy);
    form.line({10, 10}, {150, 90}, Qt::white);
    form.box({20, 30}, {120, 80}, meter::kLightMagenta);
    form.setFillStyle(platform::FillStyle::Solid);
    form.setFillColor(meter::kRed);
    form.circle({80, 60}, 30, meter::kLightMagenta, 0.54);
}

void TestSurface::xor_twice_restores_data() {
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("whole pixels") << QPointF(195, 270) << QPointF(128, 147);
    QTest::newRow("fractional ends") << QPointF(195, 270) << QPointF(123.19, 138.31);
    QTest::newRow("across the drawing") << QPointF(5, 95) << QPointF(155, 5);
    QTest::newRow("single pixel") << QPointF(40, 40) << QPointF(40, 40);
}

void TestSurface::xor_twice_restores() {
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

void TestSurface::copy_mode_paints_pen_colour() {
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

void TestSurface::hiding_clears_to_black() {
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
    void Form_Activate() override { ++activations; }
};

using Way = ShowOrHide;

}  // namespace

void TestSurface::any_way_of_showing_activates_once_data() {
    QTest::addColumn<Way>("show");
    QTest::newRow("show") << Way([](QWidget& w) { w.show(); });
    QTest::newRow("setVisible") << Way([](QWidget& w) { w.setVisible(true); });
    QTest::newRow("showNormal") << Way([](QWidget& w) { w.showNormal(); });
}

// However the window is shown, its activate handler runs once, from the event loop, and only
// when it was hidden before.
void TestSurface::any_way_of_showing_activates_once() {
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

void TestSurface::any_way_of_hiding_clears_data() {
    QTest::addColumn<Way>("hide");
    QTest::newRow("hide") << Way([](QWidget& w) { w.hide(); });
    QTest::newRow("setVisible") << Way([](QWidget& w) { w.setVisible(false); });
    QTest::newRow("through the frame") << Way([](QWidget& w) { w.close(); });
}

void TestSurface::any_way_of_hiding_clears() {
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
void TestSurface::screen_shows_surface() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {200, 200}, platform::Frame::Fixed);
    form.show();
    draw_scene(form);
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, form.surface());
}

void TestSurface::current_point_follows_figures() {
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

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
