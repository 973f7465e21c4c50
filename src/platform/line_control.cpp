#include "platform/line_control.h"

#include <QPainter>

namespace platform {

LineControl::LineControl(QWidget* parent, QLine line, int thickness, QColor colour)
    : QWidget(parent), colour_(colour) {
    setLine(line, thickness);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::setLine(QLine line, int thickness) {
    line_ = line;
    thickness_ = thickness;
    // Round ends reach half the thickness beyond each end point, so the widget's rectangle does.
    const int reach = thickness / 2 + 1;
    bounds_ = QRect(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
    setGeometry(bounds_);
    update();
}

// The window may show its layout larger than it was given: the line then grows with the
// rectangle it was given, its thickness too.
void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, thickness_, Qt::SolidLine, Qt::RoundCap));
    if (size() != bounds_.size()) {
        painter.scale(qreal(width()) / bounds_.width(), qreal(height()) / bounds_.height());
    }
    painter.translate(-bounds_.topLeft());
    painter.drawLine(line_);
}

}  // namespace platform
