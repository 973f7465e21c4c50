#pragma once

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace platform {

enum class DrawMode { Copy, Xor };
enum class FillStyle { Solid, Transparent };

// A figure as one drawing call and the canvas's state at that moment give it, in drawing
// coordinates: whatever device it lands on needs nothing else to draw it.
struct Figure {
    enum class Shape { Line, Box, Ellipse };

    Shape shape = Shape::Line;
    QLineF line;  // a line's ends
    QRectF rect;  // a box's outline, an ellipse's bounding rectangle
    QColor pen;
    std::optional<QColor> fill;  // an ellipse drawn while the fill is solid
    DrawMode mode = DrawMode::Copy;
    QPoint origin;  // where (0, 0) of the drawing coordinates stands on the device

    QRectF bounds() const;
};

// Something the meter can be drawn on: the window's surface, an image, a page of a PDF.
//
// The state and the figures' rules are the same on every device; only putting a figure on the
// device differs, so each device draws the very figures every other one draws.
class Canvas {
public:
    virtual ~Canvas() = default;

    void setDrawMode(DrawMode mode) { draw_mode_ = mode; }
    DrawMode drawMode() const { return draw_mode_; }
    void setForeColor(QColor colour) { fore_colour_ = colour; }
    QColor foreColor() const { return fore_colour_; }
    void setFillStyle(FillStyle style) { fill_style_ = style; }
    FillStyle fillStyle() const { return fill_style_; }
    void setFillColor(QColor colour) { fill_colour_ = colour; }
    QColor fillColor() const { return fill_colour_; }
    // Every drawing call then speaks in coordinates whose (0, 0) stands at `origin` of the
    // device: a window that shows the meter lower down draws it in the meter's own coordinates.
    void setDrawOrigin(QPoint origin) { origin_ = origin; }
    QPoint drawOrigin() const { return origin_; }

    // Every figure leaves the current point at its end point.
    void line(QPointF from, QPointF to, QColor colour);
    void line(QPointF from, QPointF to) { line(from, to, fore_colour_); }
    void lineTo(QPointF to) { line(current_, to, fore_colour_); }
    // The outline of the axis-parallel rectangle with opposite corners `a` and `b`, never
    // filled; the current point goes to `b`.
    void box(QPointF a, QPointF b, QColor colour);
    void box(QPointF a, QPointF b) { box(a, b, fore_colour_); }
    // Semi-axes r across and r * aspect down; filled with the fill colour when the fill is solid.
    // The current point goes to the centre.
    void circle(QPointF centre, double r, QColor colour, double aspect = 1.0);
    QPointF currentPoint() const { return current_; }

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;

    virtual void drawFigure(const Figure& figure) = 0;

private:
    Figure figure(Figure::Shape shape, QColor pen) const;

    DrawMode draw_mode_ = DrawMode::Copy;
    FillStyle fill_style_ = FillStyle::Transparent;
    QColor fore_colour_ = Qt::black;
    QColor fill_colour_ = Qt::black;
    QPoint origin_;
    QPointF current_;  // in drawing coordinates
};

}  // namespace platform
