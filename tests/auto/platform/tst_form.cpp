#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

#include "meter/palette.h"
#include "platform/form.h"
#include "test_runtime.h"

// The window's drawing: what XOR promises, what hiding takes away, what is painted on screen.
using ShowOrHide = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(ShowOrHide)
using Drawing = std::function<void(platform::Form&)>;
Q_DECLARE_METATYPE(Drawing)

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
    void surface_made_late_shows_the_same_data();
    void surface_made_late_shows_the_same();
    void current_point_follows_figures();
    void draw_origin_shifts_figures_data();
    void draw_origin_shifts_figures();
    void draw_origin_repaints_where_it_drew();
    void xor_twice_restores_at_any_scale_data();
    void xor_twice_restores_at_any_scale();
    void figures_drawn_before_a_new_scale_stay_data();
    void figures_drawn_before_a_new_scale_stay();
    void controls_follow_the_scale();
    void resized_window_fits_its_layout_data();
    void resized_window_fits_its_layout();
    void keys_step_the_zoom();
    void full_screen_and_back();
    void fixed_frame_takes_the_zoom_size();
    void new_design_size_keeps_the_zoom_data();
    void new_design_size_keeps_the_zoom();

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

void TestForm::surface_made_late_shows_the_same_data() {
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<bool>("drawnAndHidden");
    QTest::newRow("at the layout's size") << 1.0 << false;
    QTest::newRow("zoomed before the first figure") << 1.5 << false;
    QTest::newRow("drawn, hidden, then zoomed") << 2.0 << true;
}

// A window makes its surface only when something is drawn on it: until then it shows black, and
// what is drawn then stands where a surface made with the window would have it, at any scale.
void TestForm::surface_made_late_shows_the_same() {
    QFETCH(qreal, zoom);
    QFETCH(bool, drawnAndHidden);
    TestRuntime rt;
    platform::Form late(rt, u"t"_qs, {200, 150}, platform::Frame::Fixed);
    platform::Form early(rt, u"t"_qs, {200, 150}, platform::Frame::Fixed);
    QVERIFY(!early.surface().isNull());
    for (platform::Form* form : {&late, &early}) {
        form->show();
        if (drawnAndHidden) {
            draw_scene(*form);
            form->hide();
            form->show();
        }
        form->setZoom(zoom);
    }
    const QImage undrawn = late.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage black(late.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(undrawn, black);

    draw_scene(late);
    draw_scene(early);
    const auto shown = [](platform::Form& form) {
        return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(shown(late), shown(early));
    QCOMPARE(late.surface(), early.surface());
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

void TestForm::xor_twice_restores_at_any_scale_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// The needle takes itself away on a surface of the scaled layout's pixels as it does at design
// size: drawn twice, with fractional ends, it leaves the surface as it was, bit for bit.
void TestForm::xor_twice_restores_at_any_scale() {
    QFETCH(qreal, scale);
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {300, 300}, platform::Frame::Fixed);
    form.setZoom(scale);
    QCOMPARE(form.surface().size(), QSize(300, 300) * scale * form.devicePixelRatioF());
    draw_scene(form);
    const QImage before = form.surface().copy();
    form.setDrawMode(platform::DrawMode::Xor);
    for (const QLineF needle : {QLineF(195, 270, 123.19, 138.31), QLineF(5, 95, 155, 5)}) {
        form.line(needle.p1(), needle.p2(), Qt::white);
        QVERIFY(form.surface() != before);
        form.line(needle.p1(), needle.p2(), Qt::white);
        QCOMPARE(form.surface(), before);
    }
}

void TestForm::figures_drawn_before_a_new_scale_stay_data() {
    QTest::addColumn<Drawing>("before");
    QTest::addColumn<Drawing>("after");
    const auto needle = [](platform::Form& form) {
        form.setDrawMode(platform::DrawMode::Xor);
        form.line({60, 140}, {123.19, 38.31}, Qt::white);
    };
    QTest::newRow("the figures") << Drawing([](platform::Form& form) {
        draw_figures(form, {10, 10});
    }) << Drawing([](platform::Form&) {});
    // The needle drawn at one scale and taken away at another stands on the dial no more.
    QTest::newRow("a needle taken away after the change")
        << Drawing([needle](platform::Form& form) {
               draw_scene(form);
               needle(form);
           })
        << Drawing(needle);
    // A needle swept back and forth, over figures drawn in between.
    QTest::newRow("a sweep over copies") << Drawing([needle](platform::Form& form) {
        draw_scene(form);
        for (int i = 0; i < 3; ++i) needle(form);
        form.setDrawMode(platform::DrawMode::Copy);
        form.line({0, 100}, {180, 100}, meter::kRed);
        needle(form);
        form.setDrawMode(platform::DrawMode::Xor);
        form.line({70, 20}, {70, 160}, meter::kLightMagenta);
    }) << Drawing([](platform::Form& form) {
        form.line({20, 20}, {30, 160}, Qt::white);
    });
}

// Whatever was drawn at one scale is on the surface at the next one as if it had been drawn
// there, and back at design size as it was.
void TestForm::figures_drawn_before_a_new_scale_stay() {
    QFETCH(Drawing, before);
    QFETCH(Drawing, after);
    TestRuntime rt;
    platform::Form changed(rt, u"t"_qs, {200, 180}, platform::Frame::Fixed);
    before(changed);
    const QImage at_design = changed.surface().copy();
    changed.setZoom(2);
    after(changed);

    platform::Form drawn_there(rt, u"t"_qs, {200, 180}, platform::Frame::Fixed);
    drawn_there.setZoom(2);
    before(drawn_there);
    after(drawn_there);
    QCOMPARE(changed.surface(), drawn_there.surface());

    after(changed);  // what the second drawing did, undone or drawn again
    changed.setZoom(1);
    after(changed);
    platform::Form unscaled(rt, u"t"_qs, {200, 180}, platform::Frame::Fixed);
    before(unscaled);
    after(unscaled);
    QCOMPARE(changed.surface(), unscaled.surface());
    if (QTest::currentDataTag() == QByteArray("the figures"))
        QCOMPARE(unscaled.surface(), at_design);
}

// Controls take the scale on their design geometry and face, given before or after the change,
// shown or not; back at design size they are as they were given.
void TestForm::controls_follow_the_scale() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {200, 150}, platform::Frame::Fixed);
    auto* label = new QLabel(u"目盛り"_qs, &form);
    label->setGeometry(10, 20, 61, 17);
    QFont face = label->font();
    face.setPixelSize(21);
    label->setFont(face);
    auto* hidden = new QLabel(&form);
    hidden->hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    form.setZoom(1.5);
    QCOMPARE(label->geometry(), QRect(15, 30, 92, 26));  // edges at 15, 30 and 106.5, 55.5
    QCOMPARE(label->font().pixelSize(), 31);             // rounded down, so a caption still fits
    hidden->setGeometry(40, 40, 20, 10);  // moved by the window's code, in design pixels
    QCOMPARE(hidden->geometry(), QRect(40, 40, 20, 10));
    hidden->show();
    QCOMPARE(hidden->geometry(), QRect(60, 60, 30, 15));
    face.setPixelSize(16);
    label->setFont(face);
    QCOMPARE(label->font().pixelSize(), 24);
    auto* later = new QLabel(&form);
    later->setGeometry(0, 100, 100, 50);
    later->show();
    QCOMPARE(later->geometry(), QRect(0, 150, 150, 75));

    QCOMPARE(platform::scale_of(*label), 1.5);
    QLabel elsewhere;
    QCOMPARE(platform::scale_of(elsewhere), 1.0);

    form.setZoom(1);
    QCOMPARE(label->geometry(), QRect(10, 20, 61, 17));
    QCOMPARE(label->font().pixelSize(), 16);
    QCOMPARE(hidden->geometry(), QRect(40, 40, 20, 10));
    QCOMPARE(later->geometry(), QRect(0, 100, 100, 50));
}

void TestForm::resized_window_fits_its_layout_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("layout");
    QTest::newRow("twice as large") << QSize(400, 300) << 2.0 << QRect(0, 0, 400, 300);
    QTest::newRow("wider: black left and right")
        << QSize(500, 300) << 2.0 << QRect(50, 0, 400, 300);
    QTest::newRow("taller: black above and below")
        << QSize(300, 400) << 1.5 << QRect(0, 87, 300, 225);
    QTest::newRow("smaller") << QSize(150, 120) << 0.75 << QRect(0, 3, 150, 113);
}

// Maximised, or given any other size, a window shows its layout as large as it fits, centred:
// the drawing scaled with it, sharp, and the margins black.
void TestForm::resized_window_fits_its_layout() {
    QFETCH(QSize, window);
    QFETCH(qreal, scale);
    QFETCH(QRect, layout);
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {200, 150}, platform::Frame::Resizable);
    auto* button = new QPushButton(u"次"_qs, &form);
    button->setGeometry(100, 100, 40, 20);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setDrawMode(platform::DrawMode::Copy);
    form.box({0, 0}, {199, 149}, Qt::white);
    form.resize(window);
    QTRY_COMPARE(form.size(), window);
    QCOMPARE(form.scale(), scale);
    QCOMPARE(form.layoutRect(), layout);
    QCOMPARE(button->geometry().topLeft(), layout.topLeft() + QPoint(100, 100) * scale);

    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = form.devicePixelRatioF();
    const QRect device(layout.topLeft() * ratio, layout.size() * ratio);
    // The box's pixels, one device pixel for one, and nothing drawn outside the layout.
    const QSize upper(device.width(), device.height() / 2);
    QImage drawn = form.surface().copy(QRect(QPoint(), upper));
    drawn.setDevicePixelRatio(shown.devicePixelRatio());
    QCOMPARE(shown.copy(QRect(device.topLeft(), upper)), drawn);
    QCOMPARE(shown.pixel(device.topLeft()), qRgb(255, 255, 255));
    if (device.left() > 0) QCOMPARE(shown.pixel(device.left() - 1, device.top()), qRgb(0, 0, 0));
    if (device.top() > 0) QCOMPARE(shown.pixel(device.left(), device.top() - 1), qRgb(0, 0, 0));
}

namespace {

// Small enough that three times its size fits the offscreen platform's screen.
constexpr QSize kSmall{200, 150};

void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&window, key, modifiers);
    QCoreApplication::processEvents();
}

}  // namespace

void TestForm::keys_step_the_zoom() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, kSmall, platform::Frame::Resizable);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QList<qreal> steps;
    for (int i = 0; i < 6; ++i) {
        press(form, Qt::Key_Plus);
        steps << form.scale();
    }
    QCOMPARE(steps, (QList<qreal>{1.25, 1.5, 2, 2.5, 3, 3}));  // no step beyond the last
    QTRY_COMPARE(form.size(), kSmall * 3);
    press(form, Qt::Key_Minus);
    QCOMPARE(form.scale(), 2.5);
    QTRY_COMPARE(form.size(), QSize(500, 375));
    press(form, Qt::Key_0);
    QCOMPARE(form.scale(), 1.0);
    QTRY_COMPARE(form.size(), kSmall);
    press(form, Qt::Key_Minus);
    QCOMPARE(form.scale(), 1.0);  // nothing below the design size
    press(form, Qt::Key_Equal);   // the plus key without its shift
    QCOMPARE(form.scale(), 1.25);
}

// F11 shows the layout on the whole screen, as large as it fits; Ctrl+0 there shows it at its
// design size in the middle, and F11 again gives the window back at the size it had.
void TestForm::full_screen_and_back() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, kSmall, platform::Frame::Resizable);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    press(form, Qt::Key_F11, Qt::NoModifier);
    QTRY_VERIFY(form.isFullScreen());
    const QSize screen = form.screen()->geometry().size();
    QTRY_COMPARE(form.size(), screen);
    const qreal fit =
        std::min(qreal(screen.width()) / kSmall.width(), qreal(screen.height()) / kSmall.height());
    QCOMPARE(form.scale(), fit);
    QCOMPARE(form.layoutRect().center(), form.rect().center());
    press(form, Qt::Key_0);
    QCOMPARE(form.scale(), 1.0);
    QCOMPARE(form.layoutRect().size(), kSmall);
    press(form, Qt::Key_F11, Qt::NoModifier);
    QTRY_VERIFY(!form.isFullScreen());
    QTRY_COMPARE(form.size(), kSmall);
    QCOMPARE(form.scale(), 1.0);
}

// A window the pupil cannot resize keeps its frame fixed at the zoom's size.
void TestForm::fixed_frame_takes_the_zoom_size() {
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, kSmall, platform::Frame::Fixed);
    form.setZoom(1.5);
    QCOMPARE(form.minimumSize(), QSize(300, 225));
    QCOMPARE(form.maximumSize(), QSize(300, 225));
    form.setZoom(1);
    QCOMPARE(form.maximumSize(), kSmall);
}

// A layout that needs more room in one of its modes grows the window by the same zoom, keeps
// its figures, and gives them back as they were at its first size.
void TestForm::new_design_size_keeps_the_zoom_data() {
    QTest::addColumn<platform::Frame>("frame");
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("fixed, unscaled") << platform::Frame::Fixed << qreal(1);
    QTest::newRow("fixed, zoomed") << platform::Frame::Fixed << qreal(1.5);
    QTest::newRow("resizable, zoomed") << platform::Frame::Resizable << qreal(2);
}

void TestForm::new_design_size_keeps_the_zoom() {
    QFETCH(platform::Frame, frame);
    QFETCH(qreal, zoom);
    TestRuntime rt;
    platform::Form form(rt, u"t"_qs, {200, 150}, frame);
    auto* label = new QLabel(u"目盛り"_qs, &form);
    label->setGeometry(10, 20, 60, 16);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setZoom(zoom);
    draw_scene(form);
    const QImage before = form.surface().copy();

    form.setDesignSize({200, 190});
    QCOMPARE(form.designSize(), QSize(200, 190));
    QCOMPARE(form.scale(), zoom);
    QCOMPARE(form.size(), QSize(qRound(200 * zoom), qRound(190 * zoom)));
    QCOMPARE(form.surface().size(), QSize(qRound(200 * zoom), qRound(190 * zoom)));
    QCOMPARE(form.surface().copy(QRect(QPoint(), before.size())), before);
    label->setGeometry(10, 160, 60, 16);  // a control moved into the new room, in design pixels
    QCOMPARE(label->geometry(), QRect(QPoint(10, 160) * zoom, QSize(60, 16) * zoom));

    form.setDesignSize({200, 150});
    QCOMPARE(form.size(), QSize(qRound(200 * zoom), qRound(150 * zoom)));
    QCOMPARE(form.surface(), before);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
