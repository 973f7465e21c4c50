#include "platform/form.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "platform/painter_canvas.h"
#include "platform/runtime.h"

namespace platform {
namespace {

// The surface has as many pixels as the screen gives the window, so that a high-density screen
// shows the drawing sharp; drawing calls still speak in the window's own pixels.
QImage blank_surface(QSize logical, qreal ratio) {
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

}  // namespace

Form::Form(Runtime& runtime, const QString& caption, QSize client_size, Frame frame)
    : runtime_(runtime), surface_(blank_surface(client_size, devicePixelRatioF())) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (frame == Frame::Fixed) {
        setFixedSize(client_size);
    } else {
        resize(client_size);
    }
    runtime_.enrol(this);
}

Form::~Form() { runtime_.withdraw(this); }

void Form::load() {
    if (loaded_) return;
    loaded_ = true;
    onLoad();
}

void Form::setVisible(bool visible) {
    if (visible && runtime_.ended()) return;
    QWidget::setVisible(visible);
#ifdef Q_OS_WASM
    // The browser's window system puts a window it shows at the corner of the page, whatever
    // place the widget had; on the page every window stands centred, each time it is shown.
    if (visible) {
        QRect centred(QPoint(), size());
        centred.moveCenter(screen()->availableGeometry().center());
        windowHandle()->setGeometry(centred);
    }
#endif
}

// Only a show that the program asked for counts: the desktop restoring a minimised window sends a
// spontaneous one, and that starts nothing.
void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (!placed_) {
        placed_ = true;
        QRect frame(QPoint(), size());
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    if (activation_due_) return;
    activation_due_ = true;
    activateWhenIdle();
}

// From the event loop rather than inside the show: the handler that showed this window returns
// first, and the activation does not wait for the desktop, which may never report one. However
// often the window is shown before then, it activates once. Nor does it run inside the pauses of
// a handler that was going on when the window was shown: those return first, so that handlers
// started from a pause, again and again, never pile up on one another.
void Form::activateWhenIdle() {
    runtime_.afterPauses(this, [this] {
        if (!activation_due_) return;
        if (runtime_.pausing() > 0) return activateWhenIdle();
        activation_due_ = false;
        if (runtime_.ended() || !isVisible()) return;
        raise();
        activateWindow();
        onActivated();
    });
}

// Minimising sends a spontaneous hide, after which the window still counts as shown: its drawing
// stays.
void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    activation_due_ = false;
    clearSurface();
}

void Form::clearSurface() {
    surface_.fill(Qt::black);
    update();
}

void Form::drawFigure(const Figure& figure) {
    {
        QPainter painter(&surface_);
        paint_figure(painter, figure);
    }
    // One pixel of margin takes in the pen and the rounding of fractional end points.
    update(figure.bounds().toAlignedRect().translated(figure.origin).adjusted(-1, -1, 2, 2));
}

void Form::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF target = event->rect();
    const qreal ratio = surface_.devicePixelRatio();
    painter.drawImage(target, surface_, QRectF(target.topLeft() * ratio, target.size() * ratio));
}

void Form::resizeEvent(QResizeEvent* event) {
    // A window made larger than its drawing keeps the drawing and shows black beyond it.
    const QSize drawn = surface_.deviceIndependentSize().toSize();
    if (width() > drawn.width() || height() > drawn.height()) {
        QImage larger = blank_surface(size().expandedTo(drawn), surface_.devicePixelRatio());
        QPainter(&larger).drawImage(0, 0, surface_);
        surface_ = std::move(larger);
    }
    QWidget::resizeEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!runtime_.ended()) closedFromFrame();
}

}  // namespace platform
