#include <QTest>

#include "meter/dial.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "needle_probe.h"
#include "quiz_fixture.h"

// The meter that the quiz start draws, checked pixel by pixel on the window's surface.
class TestQuizDial : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pixel_data();
    void pixel();
    void same_meter_on_every_range();
    void each_quiz_start_draws_on_black();
    void dial_draws_in_copy_mode_whatever_was_left();

private:
    // The needle stops at 29, clear of every point checked here.
    std::unique_ptr<QuizFixture> quiz_;
};

const QRgb kBlack = meter::kBlack.rgb();
const QRgb kWhite = meter::kWhite.rgb();
const QRgb kRed = meter::kRed.rgb();
const QRgb kMagenta = meter::kLightMagenta.rgb();

void TestQuizDial::initTestCase() {
    use_fusion_style();
    quiz_ = std::make_unique<QuizFixture>(std::vector<float>{value_for_position(29)});
    quiz_->startQuiz(1);
}

void TestQuizDial::pixel_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");

    // Tick ends: long ticks reach 150 px from the pivot, short ones 145; one pixel beyond is black.
    QTest::newRow("tick 1 end (321.29, 189.06)") << QPoint(321, 189) << kWhite;
    QTest::newRow("beyond tick 1") << QPoint(323, 188) << kBlack;
    QTest::newRow("tick 2 end (313.01, 185.75)") << QPoint(313, 185) << kWhite;
    QTest::newRow("beyond tick 2") << QPoint(315, 185) << kBlack;
    QTest::newRow("tick 21 end (195.12, 120.00)") << QPoint(195, 120) << kWhite;
    QTest::newRow("beyond tick 21") << QPoint(195, 118) << kBlack;
    QTest::newRow("tick 30 end (132.03, 139.38)") << QPoint(132, 139) << kWhite;
    QTest::newRow("tick 31 end (123.19, 138.31)") << QPoint(123, 138) << kWhite;
    QTest::newRow("tick 41 end (68.84, 188.85)") << QPoint(69, 189) << kWhite;
    QTest::newRow("beyond tick 41") << QPoint(67, 188) << kBlack;
    // The disc of radius 133 leaves only the outer ends of the lines.
    QTest::newRow("tick 21 at 140 px") << QPoint(195, 130) << kWhite;
    QTest::newRow("tick 21 at 135 px") << QPoint(195, 135) << kWhite;
    QTest::newRow("tick 21 at 131 px, inside the disc") << QPoint(195, 139) << kBlack;
    QTest::newRow("tick 1 at 120 px, inside the disc") << QPoint(296, 206) << kBlack;
    QTest::newRow("inside the disc") << QPoint(250, 230) << kBlack;
    // Terminals: outer ellipse, hole and the positive terminal's rim.
    QTest::newRow("terminal 1 outer") << QPoint(90, 10) << kMagenta;
    QTest::newRow("terminal 1 hole") << QPoint(80, 10) << kBlack;
    QTest::newRow("terminal 1 flat hole leaves outer at y 14") << QPoint(80, 14) << kMagenta;
    QTest::newRow("terminal 2 outer") << QPoint(140, 10) << kMagenta;
    QTest::newRow("terminal 2 hole") << QPoint(150, 10) << kBlack;
    QTest::newRow("terminal 3 outer") << QPoint(230, 10) << kMagenta;
    QTest::newRow("terminal 3 hole") << QPoint(222, 11) << kBlack;
    QTest::newRow("terminal 4 outer") << QPoint(310, 10) << kRed;
    QTest::newRow("terminal 4 outline, top") << QPoint(300, 3) << kRed;
    QTest::newRow("above terminal 4") << QPoint(300, 1) << kBlack;
    QTest::newRow("terminal 4 hole") << QPoint(300, 10) << kBlack;
    QTest::newRow("terminal 4 rim") << QPoint(293, 10) << kMagenta;
    // Frames, body and posts.
    QTest::newRow("frame 1 left") << QPoint(40, 190) << kWhite;
    QTest::newRow("frame 1 right") << QPoint(349, 190) << kWhite;
    QTest::newRow("frame 2 bottom") << QPoint(200, 310) << kWhite;
    QTest::newRow("frame 3 top") << QPoint(200, 90) << kWhite;
    QTest::newRow("between frames 2 and 3") << QPoint(200, 312) << kBlack;
    QTest::newRow("front face left") << QPoint(10, 200) << kWhite;
    QTest::newRow("front face bottom") << QPoint(200, 380) << kWhite;
    QTest::newRow("front face rounded corner") << QPoint(374, 378) << kWhite;
    QTest::newRow("outside the rounded corner") << QPoint(380, 380) << kBlack;
    QTest::newRow("top face left side") << QPoint(20, 50) << kWhite;
    QTest::newRow("back edge") << QPoint(110, 10) << kWhite;
    QTest::newRow("back edge breaks at a terminal") << QPoint(120, 10) << kWhite;
    QTest::newRow("post of terminal 1, middle") << QPoint(80, 40) << kWhite;
    QTest::newRow("post of terminal 4, middle") << QPoint(300, 40) << kWhite;
    QTest::newRow("between posts") << QPoint(115, 40) << kBlack;
    QTest::newRow("under the body") << QPoint(200, 400) << kBlack;
}

void TestQuizDial::pixel() {
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    QCOMPARE(quiz_->form().surface().pixel(at), colour);
}

void TestQuizDial::same_meter_on_every_range() {
    QuizFixture other({value_for_position(29)});
    other.startQuiz(3);
    QCOMPARE(other.form().surface(), quiz_->form().surface());
}

// Hiding the window clears what it showed; the next quiz start draws afresh, so the same needle
// position gives exactly the same picture.
void TestQuizDial::each_quiz_start_draws_on_black() {
    QuizFixture fx({value_for_position(29)});
    fx.startQuiz(2);
    const QImage first = fx.form().surface().copy();
    QuizFixture::click(fx.quizButton(u"Command1"_qs));
    fx.startQuiz(1);
    QCOMPARE(fx.form().surface(), first);
}

// The needle leaves the window in XOR; the dial drawn twice over it must still be the dial, not
// its own removal.
void TestQuizDial::dial_draws_in_copy_mode_whatever_was_left() {
    TestRuntime rt;
    platform::Form twice(rt, QString(), quiz::QuizLayout::kClientSize, platform::Frame::Fixed);
    const QPointF pivot(meter::kPivotX, meter::kPivotY);
    for (int i = 0; i < 2; ++i) {
        twice.setDrawMode(platform::DrawMode::Xor);
        meter::draw_scale(twice, meter::kVoltmeter, pivot, meter::kNeedleLength);
        twice.setDrawMode(platform::DrawMode::Xor);
        meter::draw_body(twice);
    }
    QCOMPARE(NeedleProbe().needle(twice.surface()), NeedleProbe::kNone);  // the clean dial
}

QTEST_MAIN(TestQuizDial)
#include "tst_quiz_dial.moc"
