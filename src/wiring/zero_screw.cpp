/*
 * Draws the screw and turns clicks, drags, arrow keys and the wheel into the turned signal,
 * counted in tenths of a division. Input doesn't change the slot: the receiver decides what the
 * steps do and calls setTurn with the result, so the slot can't run ahead of the needle. setTurn
 * emits nothing, so that answer starts no loop.
 */
#include "wiring/zero_screw.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace wiring {

namespace {

// A drag of this many pixels turns the needle by a tenth of a division.
constexpr double kDragStep = 8;
// The slot turns this far for a tenth: a whole division is nearly a right angle.
constexpr double kDegreesPerTenth = 8;

}  // namespace

ZeroScrew::ZeroScrew(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
#if QT_CONFIG(accessibility)
    setAccessibleName(u"調節ねじ"_qs);
#endif
}

void ZeroScrew::setTurn(int tenths) {
    if (turn_ == tenths) return;
    turn_ = tenths;
    update();
}

void ZeroScrew::setLight(bool light) {
    light_ = light;
    update();
}

void ZeroScrew::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), light_ ? Qt::white : Qt::black);
    const QPointF centre = QRectF(rect()).center();
    const double r = std::min(width(), height()) / 2.0 - 3;
    const QColor ink = light_ ? QColor(0x30, 0x30, 0x30) : QColor(0xE0, 0xE0, 0xE0);
    // The arrows either side say which way each half turns the needle.
    p.setPen(Qt::NoPen);
    // The arrows' colour also shows the keyboard focus.
    p.setBrush(hasFocus() ? QColor(0x40, 0xD0, 0xFF) : ink);
    // Each arrow has its base at tip and its point at back. At 60 by 40 pixels r is 17, tip 21 and
    // back 28, so they point outward; this needs a width more than 6 pixels over the height.
    const double tip = r + 4, back = width() / 2.0 - 2;
    for (const double side : {-1.0, 1.0}) {
        const QPointF points[] = {centre + QPointF(side * back, 0),
                                  centre + QPointF(side * tip, -7),
                                  centre + QPointF(side * tip, 7)};
        p.drawPolygon(points, 3);
    }
    p.setPen(QPen(ink, 2));
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawEllipse(centre, r, r);
    p.save();
    p.translate(centre);
    p.rotate(turn_ * kDegreesPerTenth);
    p.setPen(QPen(light_ ? Qt::white : Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -r + 3), QPointF(0, r - 3));
    p.restore();
}

void ZeroScrew::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The press already turns by one step, and a drag is measured from here.
    pressedAt_ = event->position().x();
    emit turned(event->position().x() < width() / 2.0 ? -1 : 1);
}

void ZeroScrew::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const double moved = event->position().x() - pressedAt_;
    if (std::abs(moved) < kDragStep) return;
    const int steps = static_cast<int>(moved / kDragStep);
    // Moves on by whole steps, so the rest isn't lost: 20 pixels give 2 steps and advance 16,
    // leaving 4 towards the next.
    pressedAt_ += steps * kDragStep;
    emit turned(steps);
}

bool claim_arrow_keys(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Accepting the override makes Qt deliver the key as an ordinary press instead of
            // triggering a shortcut.
            event->accept();
            return true;
        default:
            return false;
    }
}

bool ZeroScrew::event(QEvent* event) { return claim_arrow_keys(event) || QWidget::event(event); }

void ZeroScrew::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            emit turned(-1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Up:
            emit turned(1);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void ZeroScrew::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for a usual wheel notch; a smaller movement divides to 0 and emits nothing.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) emit turned(steps);
}

}  // namespace wiring
