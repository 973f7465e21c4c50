/*
 * Draws the circuit scaled to the widget, and turns mouse presses, keys and hot-spot clicks into
 * one clicked signal that carries a point in design units. toWidget() is the one mapping between
 * the two spaces: painting and spot placement use it forwards, mouse presses backwards.
 * setTargets() replaces the points together with a child spot for each, so targets_ and spots_
 * match index for index, and chosen_ is the keyboard's position among them.
 */
#include "wiring/diagram_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/hot_spot.h"

namespace wiring {

DiagramView::DiagramView(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent() must cover the whole widget, even
    // without a circuit.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void DiagramView::setScene(circuit::DiagramScene scene) {
    scene_ = std::move(scene);
    update();
}

void DiagramView::setDiagramPalette(const circuit::DiagramPalette& palette) {
    palette_ = &palette;
    update();
}

void DiagramView::setTargets(std::vector<Target> targets) {
    targets_ = std::move(targets);
    chosen_ = 0;
    // Deferred deletion lets a slot reached from a spot's own click call this without destroying
    // the sender mid-signal.
    for (QWidget* spot : spots_) spot->deleteLater();
    spots_.clear();
    for (const Target& t : targets_) {
        auto* spot = new platform::HotSpot(this);
        spot->setObjectName(t.name);
#if QT_CONFIG(accessibility)
        spot->setAccessibleName(t.accessible);
#endif
        // Copied into the lambda, so the click does not depend on targets_ staying unchanged.
        const QPointF at = t.at;
        connect(spot, &QAbstractButton::clicked, this, [this, at] { emit clicked(at); });
        spots_.push_back(spot);
    }
    placeSpots();
    // Children added to a parent already on screen stay hidden until shown.
    for (QWidget* spot : spots_) spot->show();
    update();
}

void DiagramView::placeSpots() {
    const QTransform to = toWidget();
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const QPointF at = targets_[i].at;
        const QPointF reach(circuit::kHitReach, circuit::kHitReach);
        // Rounds outwards to whole pixels, so no part of the reach is lost.
        spots_[i]->setGeometry(to.mapRect(QRectF(at - reach, at + reach)).toAlignedRect());
    }
}

void DiagramView::resizeEvent(QResizeEvent* event) {
    placeSpots();
    QWidget::resizeEvent(event);
}

std::optional<QPointF> DiagramView::choice() const {
    // Also keeps the modulo below from dividing by zero.
    if (targets_.empty()) return std::nullopt;
    return targets_[chosen_ % targets_.size()].at;
}

QTransform DiagramView::toWidget() const {
    // Width and height scale separately, so another aspect ratio stretches the drawing.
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
        // Inset by 1 because the pen is 2 wide: the stroke then covers 0 to 2 and stays inside the
        // area.
        painter.drawRect(circuit::kDiagramArea.adjusted(1, 1, -1, -1));
    }
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    emit clicked(toWidget().inverted().map(event->position()));
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
    const std::size_t count = targets_.size();
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (count) chosen_ = (chosen_ + 1) % count;
            update();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            // Adding count first keeps the unsigned index from wrapping below zero: with 3
            // targets, 0 becomes (0 + 3 - 1) % 3 = 2.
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

void DiagramView::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void DiagramView::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace wiring
