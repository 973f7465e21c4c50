#pragma once

#include <QObject>

class QWidget;

namespace bench {

// Counts the paint events that reach a window and its controls, and the pixels the window's own
// events cover: proof that a benchmark's repaint really ran, and how much of it there was.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window);

    long windowPaints() const { return window_paints_; }
    long controlPaints() const { return control_paints_; }
    long windowPixels() const { return window_pixels_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    long window_paints_ = 0;
    long control_paints_ = 0;
    long window_pixels_ = 0;
};

}  // namespace bench
