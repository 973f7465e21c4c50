#include "wiring/diagram_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace wiring {

DiagramView::DiagramView(QWidget* parent) : QWidget(parent) {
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

void DiagramView::setChoices(std::vector<QPointF> choices) {
    choices_ = std::move(choices);
    chosen_ = 0;
    update();
}

std::optional<QPointF> DiagramView::choice() const {
    if (choices_.empty()) return std::nullopt;
    return choices_[chosen_ % choices_.size()];
}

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
        painter.drawRect(circuit::kDiagramArea.adjusted(1, 1, -1, -1));
    }
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    emit clicked(toWidget().inverted().map(event->position()));
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
    const std::size_t count = choices_.size();
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (count) chosen_ = (chosen_ + 1) % count;
            update();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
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
