/*
 * An event filter on a window and the child widgets it has at construction counts their paint
 * events on the way and lets each one through.
 */
#include "benchmarks/paint_counter.h"

#include <QPaintEvent>
#include <QWidget>

namespace bench {

PaintCounter::PaintCounter(QWidget& window) : window_(window) {
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) control->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    if (watched != &window_) {
        ++control_paints_;
        return false;
    }
    ++window_paints_;
    // The rectangles of a region do not overlap, so their areas add up without counting a pixel
    // twice within one event.
    for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
        window_pixels_ += static_cast<long>(rect.width()) * rect.height();
    }
    return false;
}

}  // namespace bench
