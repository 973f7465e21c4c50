#pragma once

#include <QImage>
#include <QWidget>

#include "platform/canvas.h"

namespace platform {

class Runtime;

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
class Form : public QWidget, public Canvas {
    Q_OBJECT

public:
    Form(Runtime& runtime, const QString& caption, QSize client_size, Frame frame);
    ~Form() override;

    // Runs the load handler; the owner calls it once, right after creating the window.
    void load();

    // Nothing shows once the program has ended.
    void setVisible(bool visible) override;

    const QImage& surface() const { return surface_; }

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
    // Black all over, as a hide leaves it: for a window that draws another picture afresh.
    void clearSurface();

private:
    void drawFigure(const Figure& figure) override;
    void activateWhenIdle();

    Runtime& runtime_;
    QImage surface_;
    bool loaded_ = false;
    bool placed_ = false;
    bool activation_due_ = false;
};

}  // namespace platform
