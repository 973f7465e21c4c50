#pragma once

#include <QPainter>

#include "platform/canvas.h"

namespace platform {

// Puts `figure` on `painter` as every canvas does: aliased, with an opaque pen of `pen_width`
// units (a cosmetic pen is that many device pixels, whatever the painter's scale), the ellipse's
// fill as the figure gives it, in the drawing coordinates the figure's origin places. The
// painter's own state is left as it was.
//
// A figure in Xor mode flips the pixels beneath it only where there are pixels: on an image, a
// pixmap or a widget, drawing it twice takes it away. A PDF page or a picture keeps figures, not
// pixels, so there it is drawn in copy mode: a needle printed once stays, and drawing it again
// changes nothing. Qt's PDF engine claims raster operations but has no pixels to apply them to.
void paint_figure(QPainter& painter, const Figure& figure, qreal pen_width = 1,
                  bool cosmetic = false);

// Whether Xor figures drawn through `painter` flip pixels.
bool flips_pixels(const QPainter& painter);

// A canvas on any device that a QPainter draws on: an image for a screenshot, a QPdfWriter page
// for print, a QPicture. The painter's transform stays in force, so a page can place and scale the
// meter as it likes; the painter must stay active while the canvas draws.
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}

    // One unit of the drawing coordinates, as on the window's surface, by default; print sets
    // the width its paper needs, or a cosmetic pen for a hairline of the device.
    void setPenWidth(qreal width) { pen_width_ = width; }
    qreal penWidth() const { return pen_width_; }
    void setCosmeticPen(bool cosmetic) { cosmetic_ = cosmetic; }
    bool cosmeticPen() const { return cosmetic_; }
    // Every figure's pen and fill pass through `map` on their way to the device: paper takes the
    // screen's palette turned round, dark on white. Null, the default, draws the colours given.
    using ColourMap = QColor (*)(QColor);
    void setColourMap(ColourMap map) { colour_map_ = map; }

protected:
    void drawFigure(const Figure& figure) override;

private:
    QPainter& painter_;
    qreal pen_width_ = 1;
    bool cosmetic_ = false;
    ColourMap colour_map_ = nullptr;
};

}  // namespace platform
