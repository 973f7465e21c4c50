// Writes the photograph that the menu window shows at its layout's size, for the program's
// resources.
//
// Usage: meter-photo OUTPUT.bmp

#include <QGuiApplication>
#include <cstdio>

#include "quiz/meter_photo.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
        return 2;
    }
    // An RGB32 image is written by Qt's BMP writer as an uncompressed 24-bit bottom-up file.
    if (!quiz::render_meter_photo(quiz::kMeterPhotoSize)
             .save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
