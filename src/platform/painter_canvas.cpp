/*
 * Draws one figure at a time through a QPainter, whether its device holds pixels or records
 * figures. The canvas first passes pen and fill through its colour map, if one is set, then hands
 * the figure to the free function, which makes every change to the painter between a save and a
 * restore.
 */
#include "platform/painter_canvas.h"

#include <QPaintEngine>

namespace platform {

bool flips_pixels(const QPainter& painter) {
    // A painter that is not active has no engine, so the answer is then false.
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           engine->hasFeature(QPaintEngine::RasterOpModes);
}

void paint_figure(QPainter& painter, const Figure& figure, qreal pen_width, bool cosmetic) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const bool flip = figure.mode == DrawMode::Xor && flips_pixels(painter);
    painter.setCompositionMode(flip ? QPainter::RasterOp_SourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
    QPen pen(figure.pen, pen_width);
    pen.setCosmetic(cosmetic);
    painter.setPen(pen);
    painter.setBrush(figure.fill ? QBrush(*figure.fill) : QBrush(Qt::NoBrush));
    // The shape's coordinates count from the figure's origin; restore() takes the shift off again.
    painter.translate(figure.origin);
    switch (figure.shape) {
        case Figure::Shape::Line:
            painter.drawLine(figure.line);
            break;
        case Figure::Shape::Box:
            painter.drawRect(figure.rect);
            break;
        case Figure::Shape::Ellipse:
            painter.drawEllipse(figure.rect);
            break;
    }
    painter.restore();
}

void PainterCanvas::drawFigure(const Figure& figure) {
    if (!colour_map_) {
        paint_figure(painter_, figure, pen_width_, cosmetic_);
        return;
    }
    Figure mapped = figure;
    mapped.pen = colour_map_(figure.pen);
    // A figure without a fill stays without one, and the map is not called for it.
    if (figure.fill) mapped.fill = colour_map_(*figure.fill);
    paint_figure(painter_, mapped, pen_width_, cosmetic_);
}

}  // namespace platform
