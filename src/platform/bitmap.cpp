/*
 * Decodes one plain kind of BMP by hand and leaves other pictures to Qt. read_bitmap checks the
 * header fields, then the room for the pixels, and only then allocates and copies. A null image
 * from it sends read_picture to QImage's own loader.
 */
#include "platform/bitmap.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>
#include <limits>

namespace platform {
namespace {

constexpr qsizetype kFileHeader = 14;
constexpr quint32 kInfoHeader = 40;  // BITMAPINFOHEADER
constexpr int kBitsPerPixel = 24;
constexpr int kBytesPerPixel = 3;
constexpr quint32 kUncompressed = 0;  // BI_RGB

}  // namespace

QImage read_bitmap(const QByteArray& bmp) {
    // Sizes in 64 bits, whatever qsizetype is: 32 bits in the browser build.
    const qint64 size = bmp.size();
    const qint64 headers = kFileHeader + qint64{kInfoHeader};
    // The length is checked first because the field reads below go straight to memory, up to byte
    // 33.
    if (size < headers || !bmp.startsWith("BM")) return {};
    const auto* bytes = reinterpret_cast<const uchar*>(bmp.constData());
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes + at); };
    const auto i32 = [&](qsizetype at) { return qFromLittleEndian<qint32>(bytes + at); };
    const quint32 pixels_at = u32(10);
    const qint32 width = i32(18);
    const qint32 height = i32(22);
    // The lowest 32-bit height has no positive counterpart for std::abs to return.
    if (u32(kFileHeader) != kInfoHeader || u16(26) != 1 || u16(28) != kBitsPerPixel ||
        u32(30) != kUncompressed || width <= 0 || height == 0 ||
        height == std::numeric_limits<qint32>::min()) {
        return {};
    }
    const int rows = std::abs(height);
    // Each row is padded to a whole number of 32-bit words.
    const qsizetype stride = (qsizetype(width) * kBytesPerPixel + 3) / 4 * 4;
    const qint64 at = pixels_at;
    // At width 3 a row's 9 bytes take 12, so 21 bytes left hold 21 / 12 = 1 row and a height of 2
    // is refused: the last row needs its padding too.
    if (at < headers || at > size || (size - at) / stride < rows) {
        return {};
    }
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const bool bottom_up = height > 0;
    for (int y = 0; y < rows; ++y) {
        // A positive height means the bottom row is stored first: of 3 rows, y = 0 reads stored
        // row 2.
        const uchar* from = bytes + pixels_at + stride * (bottom_up ? rows - 1 - y : y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, from += kBytesPerPixel) {
            to[x] = qRgb(from[2], from[1], from[0]);
        }
    }
    return image;
}

QImage read_picture(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage image = read_bitmap(file.readAll());
        if (!image.isNull()) return image;
    }
    return QImage(path);
}

}  // namespace platform
