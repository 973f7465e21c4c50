#include "platform/form.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QHideEvent>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/painter_canvas.h"
#include "platform/runtime.h"

namespace platform {
namespace {

// The surface has as many pixels as the layout has on the screen, so that a larger layout or a
// high-density screen shows the drawing sharp; drawing calls still speak in design pixels.
QImage blank_surface(QSize scaled, qreal screen_ratio, qreal scale) {
    QImage image(scaled * screen_ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(screen_ratio * scale);
    image.fill(Qt::black);
    return image;
}

constexpr qreal kSameScale = 1e-6;

bool same(const Figure& a, const Figure& b) {
    return a.shape == b.shape && a.mode == b.mode && a.line == b.line && a.rect == b.rect &&
           a.pen == b.pen && a.fill == b.fill && a.origin == b.origin;
}

// All the pixels a figure may touch at any scale, in design pixels: its pen reaches half a design
// pixel beyond its outline, and a rounded end point one device pixel more.
QRectF reach(const Figure& figure) {
    return figure.bounds().translated(figure.origin).adjusted(-2, -2, 2, 2);
}

// A control's edges stand where the scale puts the design's edges, so that controls which touch
// in the design touch at every scale.
int scaled(int x, qreal factor) { return static_cast<int>(std::lround(x * factor)); }

QRect scaled(const QRect& design, qreal factor, QPoint origin) {
    const QPoint top_left(scaled(design.left(), factor), scaled(design.top(), factor));
    const QPoint end(scaled(design.left() + design.width(), factor),
                     scaled(design.top() + design.height(), factor));
    return QRect(top_left, end - QPoint(1, 1)).translated(origin);
}

// Rounded down: the layout's captions fill their bands to the pixel, and a face a fraction of a
// pixel larger than the scale gives would push their last character out of it.
QFont scaled(QFont font, qreal factor) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(
            std::max(1, static_cast<int>(std::floor(font.pixelSize() * factor + kSameScale))));
    } else {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    return font;
}

// The least a window may shrink to: its texts still legible.
constexpr qreal kLeastScale = 0.5;

}  // namespace

Form::Form(Runtime& runtime, const QString& caption, QSize client_size, Frame frame)
    : runtime_(runtime), design_size_(client_size), frame_(frame), scaled_size_(client_size) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (frame == Frame::Fixed) {
        setFixedSize(client_size);
    } else {
        setMinimumSize(sized(kLeastScale));
        resize(client_size);
    }
#ifndef Q_OS_WASM
    // In a browser these keys are the browser's own: its zoom resizes the page, which the
    // window follows.
    const auto shortcut = [this](QKeySequence keys, void (Form::*action)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::ZoomIn, &Form::zoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &Form::zoomIn);
    shortcut(QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus), &Form::zoomIn);
    shortcut(QKeySequence::ZoomOut, &Form::zoomOut);
    shortcut(QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus),
             &Form::zoomOut);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &Form::zoomReset);
    shortcut(QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0), &Form::zoomReset);
    shortcut(QKeySequence(Qt::Key_F11), &Form::toggleFullScreen);
#endif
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
    if (visible) fitToPage();
#endif
}

#ifdef Q_OS_WASM
// The page is the screen: every window is shown as large as it fits on it, centred, each time it
// is shown and whenever the page changes its size (a turned tablet, the browser's zoom, its full
// screen). The browser's window system would otherwise leave a window at the corner of the page.
void Form::fitToPage() {
    QScreen* page = screen();
    if (!page) return;
    if (!watching_page_) {
        watching_page_ = true;
        connect(page, &QScreen::availableGeometryChanged, this, [this] {
            if (isVisible()) fitToPage();
        });
    }
    const QRect area = page->availableGeometry();
    zoom_ = screenFit();
    const QSize size = sized(zoom_);
    if (frame_ == Frame::Fixed) setFixedSize(size);
    QRect centred(QPoint(), size);
    centred.moveCenter(area.center());
    windowHandle()->setGeometry(centred);
    resize(size);
    applyScale(zoom_, {});
}
#endif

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
    figures_.clear();
    if (!surface_.isNull()) surface_.fill(Qt::black);
    update();
}

const QImage& Form::surface() const {
    if (surface_.isNull()) surface_ = blank_surface(scaled_size_, devicePixelRatioF(), scale_);
    return surface_;
}

// A figure that only takes away the same figure drawn in Xor before it leaves nothing to keep,
// unless a figure drawn in between overlaps them; a figure drawn anew in copy mode covers every
// pixel its earlier self did, whatever stood between them. So a needle swept for a whole round
// leaves a record of a single needle.
void Form::record(const Figure& figure) {
    if (figure.mode == DrawMode::Xor) {
        const QRectF touched = reach(figure);
        for (auto earlier = figures_.rbegin(); earlier != figures_.rend(); ++earlier) {
            if (earlier->mode == DrawMode::Xor && same(*earlier, figure)) {
                figures_.erase(std::next(earlier).base());
                return;
            }
            if (earlier->mode == DrawMode::Copy && reach(*earlier).intersects(touched)) break;
        }
    } else {
        std::erase_if(figures_, [&](const Figure& f) { return same(f, figure); });
    }
    figures_.push_back(figure);
}

void Form::drawFigure(const Figure& figure) {
    record(figure);
    surface();  // made at the first figure
    {
        QPainter painter(&surface_);
        paint_figure(painter, figure);
    }
    // A margin takes in the pen and the rounding of fractional end points.
    const QRectF bounds = figure.bounds().translated(figure.origin);
    const int margin = static_cast<int>(std::ceil(scale_));
    update(QRectF(QPointF(origin_) + bounds.topLeft() * scale_, bounds.size() * scale_)
               .toAlignedRect()
               .adjusted(-margin, -margin, 2 * margin, 2 * margin));
}

void Form::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    // Moved to a screen of another density, the drawing is made afresh at its resolution.
    if (!surface_.isNull() && std::abs(surface_.devicePixelRatio() - ratio * scale_) > kSameScale) {
        redrawSurface();
    }
    QPainter painter(this);
    const QRect target = event->rect();
    for (const QRect& margin : QRegion(target).subtracted(layoutRect())) {
        painter.fillRect(margin, Qt::black);
    }
    const QRect shown = target.intersected(layoutRect());
    if (shown.isEmpty()) return;
    // Nothing drawn yet: black, as the surface would be.
    if (surface_.isNull()) return painter.fillRect(shown, Qt::black);
    painter.drawImage(
        QRectF(shown), surface_,
        QRectF(QPointF(shown.topLeft() - origin_) * ratio, QSizeF(shown.size()) * ratio));
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Filling the screen anew, or back to normal size, the zoom set while it filled it is gone.
    limit_ = 0;
    keepFrame();
    fit();
}

// A fixed frame has the size of the zoom, except while the window fills the screen.
void Form::keepFrame() {
    if (frame_ != Frame::Fixed) return;
    if (filling()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(sized(zoom_));
    }
}

QSize Form::sized(qreal factor) const {
    return {scaled(design_size_.width(), factor), scaled(design_size_.height(), factor)};
}

qreal Form::screenFit() const {
    const QScreen* shown_on = screen();
    if (!shown_on) return 1;
    const QSize area = shown_on->availableGeometry().size();
    return std::min(qreal(area.width()) / design_size_.width(),
                    qreal(area.height()) / design_size_.height());
}

void Form::fit() {
    qreal factor = zoom_;
    if (size() != sized(zoom_)) {
        factor = std::min(qreal(width()) / design_size_.width(),
                          qreal(height()) / design_size_.height());
        if (filling() && limit_ > 0) factor = std::min(factor, limit_);
    }
    const QSize layout = sized(factor);
    applyScale(factor, {(width() - layout.width()) / 2, (height() - layout.height()) / 2});
}

void Form::setZoom(qreal factor) {
    if (filling()) {
        limit_ = factor;
        fit();
        return;
    }
    zoom_ = factor;
    if (frame_ == Frame::Fixed) {
        setFixedSize(sized(factor));
    } else {
        const QPoint centre = geometry().center();
        resize(sized(factor));
        // Grown about its centre, as far as the screen lets it stay on it.
        if (isVisible() && screen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(centre);
            const QRect area = screen()->availableGeometry();
            frame.moveLeft(
                std::max(area.left(), std::min(frame.left(), area.right() - frame.width())));
            frame.moveTop(
                std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height())));
            move(frame.topLeft());
        }
    }
    // A hidden window has its resize event only when it is shown; its layout follows at once.
    applyScale(factor, {});
}

void Form::setDesignSize(QSize size) {
    if (size == design_size_) return;
    design_size_ = size;
    // Whatever factor follows, the surface is made afresh at the new size.
    scale_ = 0;
    if (frame_ == Frame::Resizable) setMinimumSize(sized(kLeastScale));
#ifdef Q_OS_WASM
    if (isVisible()) return fitToPage();
#endif
    if (filling()) return fit();
    setZoom(zoom_);
}

// The next step up, or as far as the screen goes if that is less; nothing beyond the screen.
void Form::zoomIn() {
    const qreal most = filling() ? std::numeric_limits<qreal>::max() : screenFit();
    const auto next = std::find_if(kZoomSteps.begin(), kZoomSteps.end(),
                                   [this](qreal step) { return step > scale_ + kSameScale; });
    if (next == kZoomSteps.end()) return;
    const qreal factor = std::min(*next, most);
    if (factor > scale_ + kSameScale) setZoom(factor);
}

void Form::zoomOut() {
    const auto below = std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(),
                                    [this](qreal step) { return step < scale_ - kSameScale; });
    if (below != kZoomSteps.rend()) setZoom(*below);
}

void Form::toggleFullScreen() {
    if (isFullScreen()) {
        if (was_maximized_) {
            showMaximized();
        } else {
            showNormal();
        }
        return;
    }
    was_maximized_ = isMaximized();
    if (frame_ == Frame::Fixed) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    showFullScreen();
}

void Form::applyScale(qreal factor, QPoint origin) {
    const bool rescaled = std::abs(factor - scale_) > kSameScale;
    if (!rescaled && origin == origin_) return;
    scale_ = factor;
    scaled_size_ = sized(factor);
    origin_ = origin;
    if (rescaled) redrawSurface();
    applying_ = true;
    for (QObject* child : children()) {
        if (child->isWidgetType()) place(static_cast<QWidget*>(child));
    }
    applying_ = false;
    update();
}

void Form::redrawSurface() {
    if (figures_.empty()) {
        surface_ = QImage();
        return;
    }
    surface_ = blank_surface(scaled_size_, devicePixelRatioF(), scale_);
    QPainter painter(&surface_);
    for (const Figure& figure : figures_) paint_figure(painter, figure);
}

// A geometry that is not the one the scale gave the control was given by the window's code since:
// a control that is not shown hears of its new place only when it is shown.
Form::Placement& Form::placement(QWidget* control) {
    auto found = placements_.find(control);
    if (found == placements_.end()) {
        found = placements_.insert(control,
                                   {control->geometry(), control->geometry(), control->font()});
    } else if (control->geometry() != found->shown) {
        found->design = found->shown = control->geometry();
    }
    return *found;
}

void Form::place(QWidget* control) {
    if (control->isWindow()) return;
    Placement& p = placement(control);
    const bool was = applying_;
    applying_ = true;
    p.shown = scaled(p.design, scale_, origin_);
    control->setGeometry(p.shown);
    control->setFont(scaled(p.font, scale_));
    applying_ = was;
}

void Form::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (!event->child()->isWidgetType()) return;
    if (event->added()) {
        event->child()->installEventFilter(this);
    } else if (event->removed()) {
        placements_.remove(static_cast<QWidget*>(event->child()));
    }
}

// The window's code places and dresses its controls in design pixels whenever it likes: what it
// gives is the new design, which the scale then takes to the screen.
bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (applying_ || !watched->isWidgetType() || watched->parent() != this) return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control->isWindow()) return false;
    const bool unscaled = std::abs(scale_ - 1) <= kSameScale && origin_.isNull();
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            placement(control);
            if (!unscaled) place(control);
            break;
        case QEvent::FontChange:
            placement(control).font = control->font();
            if (!unscaled) place(control);
            break;
        default:
            break;
    }
    return false;
}

qreal scale_of(const QWidget& control) {
    const auto* form = qobject_cast<const Form*>(control.window());
    return form ? form->scale() : 1;
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!runtime_.ended()) closedFromFrame();
}

}  // namespace platform
