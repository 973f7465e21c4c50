/*
 * Shows a circuit diagram stretched to the widget and reports the point picked on it, in the
 * diagram's own coordinates. Mouse presses, the invisible-to-layout hot spots over the targets and
 * the keyboard's choice all end in the same `clicked` signal. One transform serves painting and
 * placing the spots, and its inverse serves the mouse, so the three agree at any size.
 */
#include "wiring/diagram_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/hot_spot.h"
#include "wiring/zero_screw.h"

namespace wiring {

DiagramView::DiagramView(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent has to cover the whole area, even without
    // a circuit.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void DiagramView::setScene(circuit::DiagramScene scene) {
    scene_ = std::move(scene);
    update();
}

// Only the address is kept, so the palette must outlive its use here.
void DiagramView::setDiagramPalette(const circuit::DiagramPalette& palette) {
    palette_ = &palette;
    update();
}

// The hot spots are kept and given new targets rather than made afresh: the one clicked may be
// what asked for the new targets, and the window may be inside a pause when they change.
void DiagramView::setTargets(std::vector<Target> targets) {
    targets_ = std::move(targets);
    chosen_ = 0;
    while (spots_.size() < targets_.size()) {
        const std::size_t i = spots_.size();
        auto* spot = new platform::HotSpot(this);
        // Captures the index, not the point, so a reused spot reports its present target; the
        // check covers a list that has since shrunk.
        connect(spot, &QAbstractButton::clicked, this, [this, i] {
            if (i < targets_.size()) emit clicked(targets_[i].at);
        });
        spots_.push_back(spot);
    }
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        QWidget* spot = spots_[i];
        if (i >= targets_.size()) {
            spot->hide();
            continue;
        }
        spot->setObjectName(targets_[i].name);
#if QT_CONFIG(accessibility)
        spot->setAccessibleName(targets_[i].accessible);
#endif
    }
    placeSpots();
    // Shown again after they are placed, so that each is said where it now stands.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        spots_[i]->hide();
        spots_[i]->show();
    }
    update();
}

// Each spot is a square reaching kHitReach to every side of its target, rounded outwards to whole
// pixels.
void DiagramView::placeSpots() {
    const QTransform to = toWidget();
    for (std::size_t i = 0; i < std::min(spots_.size(), targets_.size()); ++i) {
        const QPointF at = targets_[i].at;
        const QPointF reach(circuit::kHitReach, circuit::kHitReach);
        spots_[i]->setGeometry(to.mapRect(QRectF(at - reach, at + reach)).toAlignedRect());
    }
}

// The spots are placed in widget pixels, so a new size moves them.
void DiagramView::resizeEvent(QResizeEvent* event) {
    placeSpots();
    QWidget::resizeEvent(event);
}

std::optional<QPointF> DiagramView::choice() const {
    if (targets_.empty()) return std::nullopt;
    return targets_[chosen_ % targets_.size()].at;
}

// The axes scale separately: a widget twice as wide as the area but equally high gives 2 and 1.
QTransform DiagramView::toWidget() const {
    return QTransform::fromScale(width() / circuit::kDiagramArea.width(),
                                 height() / circuit::kDiagramArea.height());
}

void DiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setTransform(toWidget());
    if (!scene_.circuit) {
        painter.fillRect(circuit::kDiagramArea, palette_->background);
        return;
    }
    circuit::paint_diagram(painter, scene_, *palette_);
    // The keyboard's place, framed, only while the keyboard is what the pupil uses here.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette_->choice, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        if (const auto at = choice()) painter.drawEllipse(*at, 14, 14);
        // Drawn one unit inside, so that the outer half of the two-unit line still falls within
        // the area.
        painter.drawRect(circuit::kDiagramArea.adjusted(1, 1, -1, -1));
    }
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A press is reported wherever it lands, near a target or not.
    emit clicked(toWidget().inverted().map(event->position()));
}

bool DiagramView::event(QEvent* event) { return claim_arrow_keys(event) || QWidget::event(event); }

void DiagramView::keyPressEvent(QKeyEvent* event) {
    const std::size_t count = targets_.size();
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Wraps round: with three targets, 2 goes to 0. The check avoids a remainder by zero.
            if (count) chosen_ = (chosen_ + 1) % count;
            update();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Adding the count first keeps the unsigned value from going below zero: with three
            // targets, 0 goes to 2.
            if (count) chosen_ = (chosen_ + count - 1) % count;
            update();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (const auto at = choice()) emit clicked(*at);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

// The keyboard's frame depends on the focus, so gaining or losing it needs a repaint.
void DiagramView::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void DiagramView::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace wiring
