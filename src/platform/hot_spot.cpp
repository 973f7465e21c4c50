#include "platform/hot_spot.h"

#include <QEvent>

namespace platform {

HotSpot::HotSpot(QWidget* parent) : QAbstractButton(parent) {
    // The keys that choose what it stands for belong to the window; a focus frame would be drawn
    // over the figure.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void HotSpot::paintEvent(QPaintEvent*) {}

// The hand shows the pupil what a click would do, so it shows only while a click does something.
void HotSpot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QAbstractButton::changeEvent(event);
}

}  // namespace platform
