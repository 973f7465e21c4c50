#pragma once

#include <QImage>
#include <QWidget>

#include "meter/textbook.h"

namespace meter {

// The textbook meter as one widget: it paints its scene in the design units of kTextbookArea
// scaled to its own size, so that a window shown larger shows it as sharp. Whatever changes
// repaints the whole figure, the needle last, so there is never more than one needle and never
// a remnant of one. All but the needle is kept as a picture, painted again only when something
// other than the needle changes: a sweep then costs a copy and a line a step, not the texts and
// curves of the whole face.
class MeterView : public QWidget {
    Q_OBJECT

public:
    explicit MeterView(QWidget* parent);

    const MeterScene& scene() const { return scene_; }
    const MeterPalette& palette() const { return *palette_; }

    void setInstrument(const Instrument& instrument);
    void setNeedle(std::optional<double> position);
    void setLit(std::vector<int> ticks);
    // A terminal's look; one it already has costs nothing.
    void setLook(int slot, TerminalLook look);
    void setMeterPalette(const MeterPalette& palette);

    // From the design units to the widget's own coordinates.
    QTransform toWidget() const;
    // Where a click connects the terminal in `slot`, in the parent's coordinates: through the
    // meter's own scale, so that a window shown larger places it alike.
    QRect terminalArea(int slot) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    MeterScene scene_;
    const MeterPalette* palette_ = &kDarkMeter;
    QImage still_;  // the meter without its needle, in the widget's pixels
    bool still_due_ = true;
};

}  // namespace meter
