#pragma once

#include <QWidget>

namespace wiring {

// The meter's 調節ねじ: its slot turns with the needle's rest. A click on its left half turns
// the needle a tenth of a division down the scale, on its right half up; a drag sideways turns
// it a tenth every few pixels; ← and → do the same from the keyboard, and so does the wheel.
// Whether `event` asks if the widget with the focus takes an arrow key itself, and if so says it
// does: the window's ↑ and ↓ step the − terminals, but a control that moves by the arrows keeps
// them while it has the focus.
bool claim_arrow_keys(QEvent* event);

class ZeroScrew : public QWidget {
    Q_OBJECT

public:
    explicit ZeroScrew(QWidget* parent);

    // Where the slot stands, in tenths of a division from upright.
    void setTurn(int tenths);
    // On the light view's white ground, or the dark one.
    void setLight(bool light);

signals:
    void turned(int tenths);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int turn_ = 0;
    bool light_ = false;
    double pressedAt_ = 0;
};

}  // namespace wiring
