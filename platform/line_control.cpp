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
    setGeometry(QRect(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach));
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, thickness_, Qt::SolidLine, Qt::RoundCap));
    painter.translate(-pos());
    painter.drawLine(line_);
}

}  // namespace platform
