#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class Runtime;

// Fixed: the pupil cannot drag the window to another size; it grows only by the zoom and in full
// screen. Resizable: any size the desktop gives it, the layout fitted to it.
enum class Frame { Fixed, Resizable };

// A top-level window of the program with a drawing surface beneath its controls.
//
// Drawing calls paint into an image that the window keeps for as long as it is shown, so a window
// that covers it for a while takes nothing away; each call repaints only the rectangle it touched.
// The figures go on that image by the rule every PainterCanvas draws by (paint_figure), so a
// screenshot or a page drawn through one shows what the window shows.
// Hiding the window clears the image to black, so whatever is drawn after it is shown again starts
// from an empty surface.
//
// Showing and hiding are Qt's own, however they are asked for (show, setVisible, ...): the window
// is centred on the screen the first time it shows; a window that was hidden becomes the active
// one when shown, and its activate handler runs as soon as control is back in the event loop.
//
// A window is laid out once, at its design size; shown larger or smaller it is the same layout
// under one factor, the scale, which the window applies to everything on it together: the
// geometry and the font of every control (as each was last given, in design pixels), and the
// drawing surface, which then has as many pixels as the scaled layout has on the screen while the
// drawing calls go on speaking in design pixels. So nothing is enlarged after it was drawn, and
// the windows themselves compute no sizes. The surface keeps the figures drawn on it since it was
// last cleared and draws them afresh at a new scale, Xor figures included, so a needle drawn
// before the change stands once on the dial after it. The scale fits the layout to the window,
// keeping its proportions, centred, with black margins: Ctrl++, Ctrl+- and Ctrl+0 set it in
// steps, F11 shows the window on the whole screen, and a maximised window fills the screen.
class Form : public QWidget, public Canvas {
    Q_OBJECT

public:
    Form(Runtime& runtime, const QString& caption, QSize client_size, Frame frame);
    ~Form() override;

    // Runs the load handler; the owner calls it once, right after creating the window.
    void load();

    // Nothing shows once the program has ended.
    void setVisible(bool visible) override;

    // Made at the first drawing or the first asking: a window that nothing is drawn on, such as
    // the menu, never fills one.
    const QImage& surface() const;

    // The factors that Ctrl++ and Ctrl+- step through.
    static constexpr std::array<qreal, 6> kZoomSteps{1, 1.25, 1.5, 2, 2.5, 3};

    QSize designSize() const { return design_size_; }
    // Lays the window out anew at `size`, for a layout that needs more room in one of its modes:
    // the window keeps its zoom, and grows or shrinks with the layout.
    void setDesignSize(QSize size);
    qreal scale() const { return scale_; }
    // Where the scaled layout stands in the window.
    QRect layoutRect() const { return {origin_, scaled_size_}; }
    // Shows the layout at `factor`: a window of normal size takes the size that gives it; on a
    // maximised or full screen one, `factor` is the most the layout grows to.
    void setZoom(qreal factor);
    void zoomIn();
    void zoomOut();
    void zoomReset() { setZoom(1); }
    void toggleFullScreen();

protected:
    virtual void onLoad() {}
    virtual void onActivated() {}
    // Closing through the window frame; the program decides what that means for each window.
    virtual void closedFromFrame() { hide(); }

    Runtime& runtime() const { return runtime_; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Black all over, as a hide leaves it: for a window that draws another picture afresh.
    void clearSurface();

private:
    // What the layout gave a control, in design pixels, and what the scale made of it.
    struct Placement {
        QRect design;
        QRect shown;
        QFont font;
    };

    void drawFigure(const Figure& figure) override;
    void record(const Figure& figure);
    void activateWhenIdle();
    // The largest scale at which the layout fits the window, within the zoom's limit.
    void fit();
    void applyScale(qreal factor, QPoint origin);
    void redrawSurface();
    void place(QWidget* control);
    Placement& placement(QWidget* control);
    QSize sized(qreal factor) const;
    // The largest scale at which the window fits the screen it stands on.
    qreal screenFit() const;
    bool filling() const { return isMaximized() || isFullScreen(); }
    void keepFrame();
#ifdef Q_OS_WASM
    void fitToPage();
#endif

    Runtime& runtime_;
    QSize design_size_;
    const Frame frame_;
    mutable QImage surface_;
    // Every figure on the surface since it was cleared, but for pairs of Xor figures that took
    // themselves away again.
    std::vector<Figure> figures_;
    qreal scale_ = 1;
    QSize scaled_size_;
    QPoint origin_;
    // The scale asked for; a window of the size it gives shows exactly that scale.
    qreal zoom_ = 1;
    // The most a maximised or full screen window grows to, set by the zoom while it fills the
    // screen; 0 for no limit.
    qreal limit_ = 0;
    bool was_maximized_ = false;
    QHash<QWidget*, Placement> placements_;
    bool applying_ = false;
    bool loaded_ = false;
    bool placed_ = false;
    bool activation_due_ = false;
#ifdef Q_OS_WASM
    bool watching_page_ = false;
#endif
};

// The scale of the window that `control` stands on, 1 off any Form: a control that paints itself
// and speaks in design pixels scales its painter by it, as the window's surface is scaled.
qreal scale_of(const QWidget& control);

}  // namespace platform
