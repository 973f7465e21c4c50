#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <span>

#include "meter/meter_view.h"
#include "meter/textbook.h"
#include "practice/practice_model.h"

// Tells whether the practice window's meter shows exactly one needle, where the needle says,
// over the scale, lit ticks and terminals the round calls for: the meter as the window shows it
// must be, pixel for pixel, the same scene painted apart.
class MeterProbe {
public:
    // Empty when `view` shows the meter of `model`'s round with the ticks `lit` and one needle at
    // `position`; otherwise what differs.
    static QString compare(meter::MeterView& view, const practice::PracticeModel& model,
                           double position, std::span<const int> lit) {
        meter::MeterScene scene;
        scene.instrument = &model.instrument();
        scene.needle = position;
        scene.lit.assign(lit.begin(), lit.end());
        scene.looks.fill(meter::TerminalLook::Plain);
        if (model.connected() != 0) {
            scene.looks[static_cast<std::size_t>(
                model.instrument().range(model.connected()).terminal)] =
                model.over() && model.settled() ? meter::TerminalLook::Overflow
                                                : meter::TerminalLook::Connected;
        }
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(shown.devicePixelRatio());
        {
            QPainter painter(&expected);
            painter.setTransform(view.toWidget());
            meter::paint_meter(painter, scene, view.palette());
        }
        if (shown == expected) return {};
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
                if (wrong++ == 0) first = {x, y};
            }
        }
        return QStringLiteral(
                   "not one needle at %1 on the meter: %2 pixels differ, the first at "
                   "(%3, %4)")
            .arg(position)
            .arg(wrong)
            .arg(first.x())
            .arg(first.y());
    }
};
