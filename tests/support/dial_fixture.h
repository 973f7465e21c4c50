#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include "meter/dial.h"
#include "meter/geometry.h"
#include "meter/range_table.h"
#include "platform/form.h"
#include "test_runtime.h"

// The quiz's dial alone on a window, on which the tests of the meter's figures and of its needle
// draw.
inline const QPointF kPivot(meter::kPivotX, meter::kPivotY);
// The meter, with room above it for the leads when it stands lower in the window.
inline constexpr QSize kSize{400, 440};

// A window with the quiz's dial on it, drawn at `origin`.
struct Dial {
    TestRuntime rt;
    platform::Form form;

    explicit Dial(QPoint origin = {}) : form(rt, QString(), kSize, platform::Frame::Fixed) {
        form.setDrawOrigin(origin);
        meter::draw_scale(form, meter::kVoltmeter, kPivot, meter::kNeedleLength);
        meter::draw_body(form);
    }
    QRgb at(int x, int y) const { return form.surface().pixel(QPoint(x, y) + form.drawOrigin()); }
};
