#include <QLabel>
#include <QTest>
#include <cmath>

#include "quiz/menu_layout.h"
#include "quiz/meter_photo.h"
#include "test_runtime.h"

// The menu's photograph: the picture in the program's resources is the one made at the layout's
// size, and a menu shown larger makes it afresh rather than enlarging that one.
class TestMeterPhoto : public QObject {
    Q_OBJECT

private slots:
    void resource_is_the_picture_made_at_the_layout_size();
    void larger_menu_shows_a_sharp_photograph_data();
    void larger_menu_shows_a_sharp_photograph();
};

namespace {

// How much the picture changes from pixel to pixel on average: an enlarged bitmap is smooth
// between its old pixels, a picture made at the larger size keeps its edges and grain.
double detail(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 1; x < grey.width(); ++x) sum += std::abs(row[x] - row[x - 1]);
    }
    return sum / (double(grey.width() - 1) * grey.height());
}

}  // namespace

void TestMeterPhoto::resource_is_the_picture_made_at_the_layout_size() {
    const QImage made = quiz::render_meter_photo(quiz::kMeterPhotoSize);
    const QImage resource =
        QImage(u":/quiz/meter_photo.bmp"_qs).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(made.size(), quiz::kMeterPhotoSize);
    QVERIFY(made == resource);
}

void TestMeterPhoto::larger_menu_shows_a_sharp_photograph_data() {
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("one and a half") << qreal(1.5);
    QTest::newRow("twice") << qreal(2);
}

void TestMeterPhoto::larger_menu_shows_a_sharp_photograph() {
    QFETCH(qreal, zoom);
    TestRuntime rt;
    quiz::MenuLayout menu(rt);
    menu.show();
    menu.setZoom(zoom);
    auto* box = menu.findChild<QLabel*>(u"Picture1"_qs);
    QVERIFY(box);
    // At least the layout's size times the zoom: the frame keeps its width, so the photograph
    // may take a pixel or two more.
    const QSize least = (QSizeF(quiz::kMeterPhotoSize) * zoom * box->devicePixelRatioF()).toSize();
    // The enlarged bitmap stands in until the event loop makes the sharp one.
    const auto shown = [box] {
        return box->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QTRY_VERIFY(shown().width() >= least.width() && shown().height() >= least.height() &&
                shown() == quiz::render_meter_photo(shown().size()));
    const QSize pixels = shown().size();
    const QImage enlarged = QImage(u":/quiz/meter_photo.bmp"_qs)
                                .scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(detail(shown()) > 1.3 * detail(enlarged),
             qPrintable(u"%1 against %2"_qs.arg(detail(shown())).arg(detail(enlarged))));
}

QTEST_MAIN(TestMeterPhoto)
#include "tst_meter_photo.moc"
