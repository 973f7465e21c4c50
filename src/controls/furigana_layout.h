#pragma once

#include <QPointer>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "controls/control_table.h"

namespace ruby {
class RubyLabel;
}

namespace controls {

// Where the control of a window's table row `name` (`index` for one of an array) stands with
// ふりがな on, in the window's layout pixels: a line of text grown by the height its ふりがな need.
struct RubyPlace {
    const char* name;
    int index = -1;
    QRect at;
};

// With ふりがな on, every control whose plain place begins inside `area` and that has no place
// of its own stands `down` pixels lower: a column under bands that grew.
struct RubyShift {
    QRect area;
    int down = 0;
};

// A caption that shows with ふりがな on only: a text box's text with its ふりがな, which a text box
// cannot paint, or a spaced caption's words, which ruby sets a whole em apart and which then
// stand each at its own place. It hides the control named `replaces` while it shows, and takes
// that control's face and colours (a text box's text and ground, a label's text and the ground it
// fills) unless it gives its own.
struct StandIn {
    const char* replaces = nullptr;  // none: a caption of ふりがな's own, the F2 hint
    int index = -1;
    const char* text = "";  // marked
    QRect at;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<Font> font{};
    std::optional<QRgb> fore{};
    std::optional<QRgb> back{};  // none: the replaced control's, or transparent
};

// What a window's layout says of ふりがな: the places of the controls that move for it, the
// stand-ins, and the window's size with it on where the window grows (the practices); without
// one, the window keeps its size and only the controls named move, within their fixed bands
// (the quiz and its menu).
struct FuriganaRows {
    std::vector<RubyPlace> places;
    std::vector<RubyShift> shifts{};
    std::vector<StandIn> standIns{};
    std::optional<QSize> grown{};
};

// ふりがな over every text of a window, and the window put back exactly as it was without them.
// It notes every control's plain place once, when it is made; with ふりがな on, each control
// stands where the rows put it, or where it stood. It makes the stand-ins the first time
// ふりがな is switched on, so that a window that never shows them has nothing added, and it is
// the one owner of their visibility and of the controls they replace: another control that
// stands over one of those at times (読み上げ over the credit) asks it to cover it.
class FuriganaLayout {
public:
    // `size`: the window's size with ふりがな off.
    FuriganaLayout(QWidget& window, QSize size, FuriganaRows rows);

    // ふりがな on or off over every ruby label and button of the window, with every control
    // in its place for them and the stand-ins shown or hidden.
    void set(bool on);
    bool on() const { return on_; }
    // The window's size now: grown with ふりがな on, where the window grows.
    QSize size() const { return on_ && rows_.grown ? *rows_.grown : size_; }

    // Hides `control` while `covered`; once uncovered it shows again, unless a stand-in stands
    // in its place.
    void cover(QWidget* control, bool covered);

private:
    QWidget* control(const char* name, int index) const;
    QRect rubyPlace(const QWidget& control, QRect plain) const;
    void makeStandIns();
    void showReplaced();
    bool covered(const QWidget* control) const;

    QWidget& window_;
    QSize size_;
    FuriganaRows rows_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> plain_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> placed_;  // each control the rows name
    std::vector<QPointer<QWidget>> replaced_;                  // in the order of rows_.standIns
    std::vector<ruby::RubyLabel*> made_;                       // in the order of rows_.standIns
    std::vector<QPointer<QWidget>> covered_;
    bool on_ = false;
};

}  // namespace controls
