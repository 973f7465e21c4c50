/*
 * Shows the meter from a scene that the setters edit and paintEvent draws in two layers. Setters
 * for anything but the needle go through changed(), which marks the kept picture stale; the next
 * paint then rebuilds it before copying it and drawing the needle on top.
 */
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
    changed();
}

void MeterView::setNeedle(std::optional<double> position) {
    if (scene_.needle == position) return;
    scene_.needle = position;
    // Not changed(): the kept picture holds no needle, so it stays valid through a sweep.
    update();
}

void MeterView::setLit(std::vector<int> ticks) {
    scene_.lit = std::move(ticks);
    changed();
}

void MeterView::setLook(int slot, TerminalLook look) {
    TerminalLook& shown = scene_.looks[static_cast<std::size_t>(slot)];
    if (shown == look) return;
    shown = look;
    changed();
}

void MeterView::setMeterPalette(const MeterPalette& palette) {
    // Only the address is kept, so the palette must outlive its use here.
    palette_ = &palette;
    changed();
}

QTransform MeterView::toWidget() const {
    return QTransform::fromScale(width() / kTextbookArea.width(),
                                 height() / kTextbookArea.height());
}

QRect MeterView::terminalArea(int slot) const {
    return toWidget().mapRect(terminal_area_of(slot)).toAlignedRect().translated(pos());
}

void MeterView::changed() {
    still_due_ = true;
    update();
}

void MeterView::paintEvent(QPaintEvent*) {
    const QTransform design =
        QTransform::fromTranslate(-kTextbookArea.left(), -kTextbookArea.top()) * toWidget();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // A resize or a move to a screen of another pixel ratio also makes the picture stale: 400
    // units wide at ratio 1.5 needs 600 pixels.
    if (still_due_ || still_.size() != pixels || still_.devicePixelRatio() != ratio) {
        still_ = QImage(pixels, QImage::Format_RGB32);
        still_.setDevicePixelRatio(ratio);
        MeterScene still = scene_;
        // Cleared in the copy only; scene_ keeps its needle for the last step below.
        still.needle.reset();
        QPainter painter(&still_);
        painter.setTransform(design);
        paint_meter(painter, still, *palette_);
        still_due_ = false;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(), still_);
    painter.setTransform(design);
    paint_needle(painter, scene_, *palette_);
}

}  // namespace meter
