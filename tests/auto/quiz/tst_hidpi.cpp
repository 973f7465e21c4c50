#include <QTest>

#include "meter/palette.h"
#include "quiz_fixture.h"

// On a screen of twice the density (run with QT_SCALE_FACTOR=2): the same layout, and the meter
// drawn with twice the pixels rather than enlarged afterwards.
class TestHighDensity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_keeps_its_places();
    void meter_drawn_at_screen_resolution();
    void shown_window_is_sharp();

private:
    std::unique_ptr<QuizFixture> quiz_;
};

void TestHighDensity::initTestCase() {
    use_fusion_style();
    if (!qFuzzyCompare(qApp->devicePixelRatio(), 2.0)) QSKIP("needs QT_SCALE_FACTOR=2");
    quiz_ = std::make_unique<QuizFixture>(values_for_positions({29}));
    quiz_->startQuiz(1);
}

void TestHighDensity::layout_keeps_its_places() {
    QCOMPARE(quiz_->form().size(), QSize(792, 573));
    QCOMPARE(quiz_->quizButton(u"Command2_5"_qs)->geometry(), QRect(592, 400, 49, 33));
    QCOMPARE(quiz_->box(u"Text8"_qs)->geometry(), QRect(544, 328, 145, 41));
}

void TestHighDensity::meter_drawn_at_screen_resolution() {
    const QImage& surface = quiz_->form().surface();
    QCOMPARE(surface.size(), QSize(1584, 1146));
    QCOMPARE(surface.devicePixelRatio(), 2.0);
    // Tick 21 runs straight up from the pivot, two device pixels wide, with sharp edges.
    for (int y = 242; y < 260; ++y) {
        QCOMPARE(surface.pixel(388, y), 0xFF000000u);
        QCOMPARE(surface.pixel(389, y), 0xFFFFFFFFu);
        QCOMPARE(surface.pixel(390, y), 0xFFFFFFFFu);
        QCOMPARE(surface.pixel(391, y), 0xFF000000u);
    }
}

// Every pixel of the drawn meter on screen is one of its four colours: nothing was smoothed by
// enlarging a drawing made at the lower density.
void TestHighDensity::shown_window_is_sharp() {
    const QImage shot = quiz_->form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(1584, 1146));
    const QList<QRgb> palette = {meter::kBlack.rgb(), meter::kWhite.rgb(),
                                 meter::kLightMagenta.rgb(), meter::kRed.rgb()};
    // The body's right half, clear of every caption and text box.
    for (int y = 2 * 200; y < 2 * 380; ++y) {
        for (int x = 2 * 300; x < 2 * 381; ++x) {
            QVERIFY2(palette.contains(shot.pixel(x, y)),
                     qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestHighDensity)
#include "tst_hidpi.moc"
