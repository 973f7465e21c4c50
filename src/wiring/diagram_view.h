#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "circuit/diagram.h"

namespace wiring {

// The circuit as one widget, painted in the drawing's design units scaled to its size. It tells
// where a click or a tap landed, in those units, and leaves what it hit to the window. From the
// keyboard, ← and → step through what may be picked next and Return or Space picks it.
class DiagramView : public QWidget {
    Q_OBJECT

public:
    explicit DiagramView(QWidget* parent);

    const circuit::DiagramScene& scene() const { return scene_; }
    void setScene(circuit::DiagramScene scene);
    void setDiagramPalette(const circuit::DiagramPalette& palette);

    // What may be clicked next: a point, a wire, an end of the meter. Each is also a hot spot
    // of its own, named for a screen reader and for the tests, and the keyboard steps through
    // them in order.
    struct Target {
        QString name;        // Point_4, Wire_3, End_0
        QString accessible;  // what a screen reader says
        QPointF at;          // in design units
    };
    void setTargets(std::vector<Target> targets);
    std::optional<QPointF> choice() const;

    QTransform toWidget() const;

signals:
    void clicked(QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpots();

    circuit::DiagramScene scene_;
    const circuit::DiagramPalette* palette_ = &circuit::kDarkDiagram;
    std::vector<Target> targets_;
    std::vector<QWidget*> spots_;
    std::size_t chosen_ = 0;
};

}  // namespace wiring
