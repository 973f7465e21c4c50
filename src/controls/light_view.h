#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>
#include <vector>

namespace controls {

// The light view of a dark window, dark on white for a projector: a white ground under every
// control, and each label's colours turned into the light view's (the black ground white, the
// light texts dark, the bright ones in deeper tones), also those the window gives a label later
// while the view is on. Labels that read on either ground keep their own colours.
class LightView : public QObject {
public:
    // For `window`, whose design size is `size`; the labels in `keep` are never turned.
    LightView(QWidget* window, QSize size, std::vector<const QWidget*> keep);

    bool on() const { return light_; }
    // Turns the view on or off; nothing when it already is.
    void show(bool light);
    // For a window laid out anew at another design size.
    void resize(QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recolour(QWidget* control);

    QWidget* window_;
    QWidget* backdrop_;
    std::vector<const QWidget*> keep_;
    bool light_ = false;
    bool recolouring_ = false;
    bool watching_ = false;
};

}  // namespace controls
