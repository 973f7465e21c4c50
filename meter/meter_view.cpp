#include "meter/meter_view.h"

#include <QPainter>
#include <utility>

namespace meter {

MeterView::MeterView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    scene_.looks.fill(TerminalLook::Plain);
}

void MeterView::setInstrument(const Instrument& instrument) {
    scene_.instrument = &instrument;
    update();
}

void MeterView::setNeedle(std::optional<double> position) {
    if (scene_.needle == position) return;
    scene_.needle = position;
    update();
}

void MeterView::setLit(std::vector<int> ticks) {
    scene_.lit = std::move(ticks);
    update();
}

void MeterView::setLook(int slot, TerminalLook look) {
    scene_.looks[static_cast<std::size_t>(slot)] = look;
    update();
}

void MeterView::setMeterPalette(const MeterPalette& palette) {
    palette_ = &palette;
    update();
}

QTransform MeterView::toWidget() const {
    return QTransform::fromScale(width() / kTextbookArea.width(),
                                 height() / kTextbookArea.height());
}

QRect MeterView::terminalArea(int slot) const {
    return toWidget().mapRect(terminal_area_of(slot)).toAlignedRect().translated(pos());
}

void MeterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setTransform(QTransform::fromTranslate(-kTextbookArea.left(), -kTextbookArea.top()) *
                         toWidget());
    paint_meter(painter, scene_, *palette_);
}

}  // namespace meter
