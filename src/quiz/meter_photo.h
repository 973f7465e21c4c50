#pragma once

#include <QImage>
#include <QSize>

// The photograph of a laboratory DC voltmeter that the menu shows, made rather than taken: the
// scene is painted at several times the size asked for and scaled down, which gives finer
// antialiasing than QPainter's own and the slight softness of a real lens, and a grain drawn from
// a fixed seed is added last, so the same size always gives the same pixels. The menu shows the
// picture made at its layout's size from the program's resources, where it costs nothing to
// start; a menu shown larger makes it afresh at the size shown.
namespace quiz {

inline constexpr QSize kMeterPhotoSize{277, 381};

// The photograph at `size` pixels, of the proportions of kMeterPhotoSize.
QImage render_meter_photo(QSize size);

}  // namespace quiz
