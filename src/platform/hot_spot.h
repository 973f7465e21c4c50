#pragma once

#include <QAbstractButton>

namespace platform {

// A button that paints nothing: it stands over a figure drawn on the window's surface, so that a
// click or a tap on the figure, or a screen reader, can press it like any other button.
class HotSpot : public QAbstractButton {
    Q_OBJECT

public:
    explicit HotSpot(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace platform
