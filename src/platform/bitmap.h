#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// The pixels of an uncompressed 24-bit BMP, rows bottom-up or top-down, as RGB32: the same image
// Qt's reader makes of it, without asking the image plugins which of them reads it. A null image
// for any other file, which Qt's reader is then the one to read.
QImage read_bitmap(const QByteArray& bmp);

// A picture of the program's resources, as read_bitmap reads it if it can, else as Qt reads it.
QImage read_picture(const QString& path);

}  // namespace platform
