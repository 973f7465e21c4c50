/*
 * Turns each drawing call into a Figure that carries the mode and origin of that moment, passes it
 * to the device's drawFigure, then moves the current point, where the next lineTo begins.
 */
#include "platform/canvas.h"

namespace platform {

QRectF Figure::bounds() const {
    // Normalized, so a line drawn right to left still has a positive width.
    return shape == Shape::Line ? QRectF(line.p1(), line.p2()).normalized() : rect;
}

Figure Canvas::figure(Figure::Shape shape, QColor pen) const {
    Figure f;
    f.shape = shape;
    f.pen = pen;
    f.mode = draw_mode_;
    f.origin = origin_;
    return f;
}

void Canvas::line(QPointF from, QPointF to, QColor colour) {
    Figure f = figure(Figure::Shape::Line, colour);
    f.line = QLineF(from, to);
    drawFigure(f);
    current_ = to;
}

void Canvas::box(QPointF a, QPointF b, QColor colour) {
    Figure f = figure(Figure::Shape::Box, colour);
    f.rect = QRectF(a, b).normalized();
    drawFigure(f);
    current_ = b;
}

void Canvas::circle(QPointF centre, double r, QColor colour, double aspect) {
    Figure f = figure(Figure::Shape::Ellipse, colour);
    // With r 10 and aspect 0.5 the rectangle is 20 wide and 10 high.
    f.rect = QRectF(centre.x() - r, centre.y() - r * aspect, 2 * r, 2 * r * aspect);
    if (fill_style_ == FillStyle::Solid) f.fill = fill_colour_;
    drawFigure(f);
    current_ = centre;
}

}  // namespace platform
