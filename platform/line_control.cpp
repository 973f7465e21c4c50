#include "platform/line_control.h"

#include <QPainter>

namespace platform {

LineControl::LineControl(QWidget* parent, QLine line, int thickness, QColor colour)
    : QWidget(parent), line_(line), thickness_(thickness), colour_(colour) {
    // Round ends reach half the thickness beyond each end point, so the widget's rectangle does.
    const int reach = thickness / 2 + 1;
    setGeometry(QRect(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, thickness_, Qt::SolidLine, Qt::RoundCap));
    painter.translate(-pos());
    painter.drawLine(line_);
}

}  // namespace platform
