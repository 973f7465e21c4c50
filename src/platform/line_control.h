#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

namespace platform {

// A straight line standing on a window like any other control: above the window's drawing,
// below the text boxes and buttons that overlap it.
class LineControl : public QWidget {
    Q_OBJECT

public:
    // `from` and `to` in pixels of the parent's client area, at the window's design size.
    LineControl(QWidget* parent, QLine line, int thickness, QColor colour);
    void setLine(QLine line, int thickness);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
    QRect bounds_;  // as given, in the parent's pixels
    int thickness_;
    QColor colour_;
};

}  // namespace platform
