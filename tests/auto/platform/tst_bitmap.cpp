#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "platform/bitmap.h"

// The program reads its photograph itself rather than through Qt's image plugins; what it reads
// must be the picture Qt's reader would have made, pixel for pixel, or nothing at all.
class TestBitmap : public QObject {
    Q_OBJECT

private slots:
    void reads_what_qt_reads_data();
    void reads_what_qt_reads();
    void refuses_data();
    void refuses();
    void picture_of_another_format_is_read_by_qt();
};

namespace {

// Every pixel a colour of its own, so that a swapped channel, a row read from the wrong end or
// a pixel shifted by the padding shows.
QImage pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256));
    }
    return image;
}

QByteArray saved_bmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The same pixels stored top-down, as some programs write them: the rows reversed and the height
// negative.
QByteArray top_down(const QByteArray& bottom_up, int height) {
    QByteArray bmp = bottom_up;
    const quint32 at = qFromLittleEndian<quint32>(bmp.constData() + 10);
    const qsizetype stride = (bmp.size() - at) / height;
    for (int y = 0; y < height; ++y) {
        bmp.replace(at + y * stride, stride, bottom_up.mid(at + (height - 1 - y) * stride, stride));
    }
    qToLittleEndian<qint32>(-height, bmp.data() + 22);
    return bmp;
}

void put_u16(QByteArray& bmp, int at, quint16 value) { qToLittleEndian(value, bmp.data() + at); }
void put_u32(QByteArray& bmp, int at, quint32 value) { qToLittleEndian(value, bmp.data() + at); }

}  // namespace

void TestBitmap::reads_what_qt_reads_data() {
    QTest::addColumn<QByteArray>("bmp");
    // Rows of 3 × width bytes, padded to 4: each width below pads by another number of bytes.
    for (const int width : {1, 2, 3, 4, 5}) {
        QTest::addRow("width %d, bottom-up", width) << saved_bmp(pattern(width, 3));
    }
    QTest::newRow("top-down") << top_down(saved_bmp(pattern(5, 4)), 4);
    QTest::newRow("one row") << saved_bmp(pattern(7, 1));
    QTest::newRow("the menu's photograph") << [] {
        QFile file(u":/quiz/meter_photo.bmp"_qs);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
}

void TestBitmap::reads_what_qt_reads() {
    QFETCH(QByteArray, bmp);
    const QImage expected = QImage::fromData(bmp, "BMP");
    QVERIFY(!expected.isNull());
    const QImage read = platform::read_bitmap(bmp);
    QCOMPARE(read.format(), expected.format());
    QCOMPARE(read, expected);
}

void TestBitmap::refuses_data() {
    QTest::addColumn<QByteArray>("bmp");
    const QByteArray good = saved_bmp(pattern(5, 4));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a BMP") << QByteArray("PK") + good.mid(2);
    QTest::newRow("headers cut short") << good.left(40);
    QTest::newRow("last row cut short") << good.left(good.size() - 1);
    QByteArray packed = good;
    put_u32(packed, 30, 1);  // BI_RLE8
    QTest::newRow("compressed") << packed;
    QByteArray deep = good;
    put_u16(deep, 28, 32);
    QTest::newRow("32 bits a pixel") << deep;
    QByteArray later = good;
    put_u32(later, 10, quint32(good.size()) + 1);
    QTest::newRow("pixels past the end") << later;
    QByteArray no_width = good;
    put_u32(no_width, 18, 0);
    QTest::newRow("no width") << no_width;
    QByteArray os2 = good;
    put_u32(os2, 14, 12);  // the old header of OS/2, laid out differently
    QTest::newRow("another information header") << os2;
}

void TestBitmap::refuses() {
    QFETCH(QByteArray, bmp);
    QVERIFY(platform::read_bitmap(bmp).isNull());
}

void TestBitmap::picture_of_another_format_is_read_by_qt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"picture.png"_qs);
    const QImage image = pattern(6, 5);
    QVERIFY(image.save(path, "PNG"));
    QCOMPARE(platform::read_picture(path), image);
    QVERIFY(platform::read_picture(dir.filePath(u"missing.bmp"_qs)).isNull());
}

QTEST_GUILESS_MAIN(TestBitmap)
#include "tst_bitmap.moc"
