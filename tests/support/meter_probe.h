#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <span>
#include <vector>

#include "meter/meter_view.h"
#include "meter/textbook.h"
#include "meter_window/meter_round.h"

// Tells whether the practice window's meter shows exactly one needle, where the needle says,
// over the scale, lit ticks and terminals the round calls for: the meter as the window shows it
// must be, pixel for pixel, the same scene painted apart.
//
// A probe keeps the images it paints in: looked at after every click of a long run, the meter
// mostly shows the scene it showed the time before, which is then not painted apart again, and
// no image of the meter's size is made afresh for a look.
class MeterProbe {
public:
    // Empty when `view` shows the meter of `model`'s round with the ticks `lit` and one needle at
    // `position`; otherwise what differs.
    QString compare(meter::MeterView& view, const meter_window::MeterRound& model, double position,
                    std::span<const int> lit) {
        meter::MeterScene scene;
        scene.instrument = &model.instrument();
        scene.needle = position;
        scene.lit.assign(lit.begin(), lit.end());
        scene.looks.fill(meter::TerminalLook::Plain);
        if (model.connected() != 0) {
            const int slot = model.instrument().range(model.connected()).slot;
            scene.looks[static_cast<std::size_t>(slot)] = model.over() && model.settled()
                                                              ? meter::TerminalLook::Overflow
                                                              : meter::TerminalLook::Connected;
        }

        // What the window shows, rendered as grab() renders it.
        const qreal ratio = view.devicePixelRatioF();
        const QSize pixels = (QSizeF(view.size()) * ratio).toSize();
        if (shown_.size() != pixels || shown_.devicePixelRatio() != ratio) {
            shown_ = QImage(pixels, QImage::Format_RGB32);
            shown_.setDevicePixelRatio(ratio);
        }
        shown_.fill(Qt::black);
        view.render(&shown_);

        const Painted painted{scene.instrument, position,        scene.lit, scene.looks,
                              &view.palette(),  view.toWidget(), pixels,    ratio};
        if (!(painted == painted_) || expected_.isNull()) {
            expected_ = QImage(pixels, QImage::Format_RGB32);
            expected_.setDevicePixelRatio(ratio);
            QPainter painter(&expected_);
            painter.setTransform(view.toWidget());
            meter::paint_meter(painter, scene, view.palette());
            painted_ = painted;
        }
        if (shown_ == expected_) return {};
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < shown_.height(); ++y) {
            for (int x = 0; x < shown_.width(); ++x) {
                if (shown_.pixel(x, y) == expected_.pixel(x, y)) continue;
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

private:
    // Everything the expected image is painted from.
    struct Painted {
        const meter::Instrument* instrument = nullptr;
        double position = 0;
        std::vector<int> lit;
        std::array<meter::TerminalLook, meter::kTerminalCount> looks{};
        const meter::MeterPalette* palette = nullptr;
        QTransform transform;
        QSize pixels;
        qreal ratio = 0;
        bool operator==(const Painted&) const = default;
    };

    QImage shown_;
    QImage expected_;
    Painted painted_;
};
