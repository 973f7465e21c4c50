#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace platform {

class Runtime;

enum class DrawMode { Copy, Xor };
enum class FillStyle { Solid, Transparent };
enum class Frame { Fixed, Resizable };

// A top-level window of the program with a drawing surface beneath its controls.
//
// Drawing calls paint into an image that the window keeps for as long as it is shown, so a window
// that covers it for a while takes nothing away; each call repaints only the rectangle it touched.
// Hiding the window clears the image to black, so whatever is drawn after it is shown again starts
// from an empty surface.
//
// Showing and hiding are Qt's own, however they are asked for (show, setVisible, ...): the window
// is centred on the screen the first time it shows; a window that was hidden becomes the active
// one when shown, and its activate handler runs as soon as control is back in the event loop.
class Form : public QWidget {
    Q_OBJECT

public:
    Form(Runtime& runtime, const QString& caption, QSize client_size, Frame frame);
    ~Form() override;

    // Runs the load handler; the owner calls it once, right after creating the window.
    void load();

    // Nothing shows once the program has ended.
    void setVisible(bool visible) override;

    void setDrawMode(DrawMode mode) { draw_mode_ = mode; }
    void setForeColor(QColor colour) { fore_colour_ = colour; }
    void setFillStyle(FillStyle style) { fill_style_ = style; }
    void setFillColor(QColor colour) { fill_colour_ = colour; }
    // Every drawing call then speaks in coordinates whose (0, 0) stands at `origin` of the window:
    // a window that shows the meter lower down draws it in the meter's own coordinates.
    void setDrawOrigin(QPoint origin) { origin_ = origin; }
    QPoint drawOrigin() const { return origin_; }

    // Every figure leaves the current point at its end point.
    void line(QPointF from, QPointF to, QColor colour);
    void line(QPointF from, QPointF to) { line(from, to, fore_colour_); }
    void lineTo(QPointF to) { line(current_, to, fore_colour_); }
    // The outline of the axis-parallel rectangle with opposite corners `a` and `b`.
    void box(QPointF a, QPointF b, QColor colour);
    void box(QPointF a, QPointF b) { box(a, b, fore_colour_); }
    // Semi-axes r across and r * aspect down; filled with the fill colour when the fill is solid.
    void circle(QPointF centre, double r, QColor colour, double aspect = 1.0);
    QPointF currentPoint() const { return current_; }

    const QImage& surface() const { return surface_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Closing through the window frame; the program decides what that means for each window.
    virtual void closedFromFrame() { hide(); }

    Runtime& runtime() const { return runtime_; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    template <typename Figure>
    void draw(const QRectF& bounds, QColor pen, Figure&& figure);
    void clearSurface();
    void activateWhenIdle();

    Runtime& runtime_;
    QImage surface_;
    DrawMode draw_mode_ = DrawMode::Copy;
    FillStyle fill_style_ = FillStyle::Transparent;
    QColor fore_colour_ = Qt::black;
    QColor fill_colour_ = Qt::black;
    QPoint origin_;
    QPointF current_;  // in drawing coordinates
    bool loaded_ = false;
    bool placed_ = false;
    bool activation_due_ = false;
};

}  // namespace platform
