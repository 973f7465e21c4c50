#pragma once

#include <QWidget>
#include <optional>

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

    // The points that the keyboard steps through, in design units, and the one it stands on.
    void setChoices(std::vector<QPointF> choices);
    std::optional<QPointF> choice() const;

    QTransform toWidget() const;

signals:
    void clicked(QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    circuit::DiagramScene scene_;
    const circuit::DiagramPalette* palette_ = &circuit::kDarkDiagram;
    std::vector<QPointF> choices_;
    std::size_t chosen_ = 0;
};

}  // namespace wiring
