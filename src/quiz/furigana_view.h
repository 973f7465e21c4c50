#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <optional>
#include <span>
#include <vector>

#include "controls/control_table.h"

namespace ruby {
class RubyLabel;
}

namespace quiz {

// A text that reaches the quiz's windows from a table they share with the rest of the program
// (the range table's notes, the meter's name, the answer check's caption), marked with the
// readings of the words the quiz shows; a word it does not know stays unread.
QString with_readings(const QString& plain);

// A control that ruby does not fit at its own place: with ふりがな on it stands `at`, in the
// window's layout pixels; with it off, back where the window's table put it.
struct Regrown {
    const char* name;
    int index = -1;
    QRect at;
};

// A caption that shows with ふりがな on only: the readings of a text box's text, which a text box
// cannot paint, or a spaced caption's words, which ruby sets a whole em apart and which then
// stand each at its own place. It hides the control named `replaces` while it shows, and takes
// that control's face and colours unless it gives its own.
struct StandIn {
    const char* replaces = nullptr;  // none: a caption of ふりがな's own, the F2 hint
    int index = -1;
    const char* text = "";  // marked
    QRect at;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<controls::Font> font{};
    std::optional<QRgb> fore{};
    std::optional<QRgb> back{};  // none: the replaced control's, or transparent
};

// ふりがな over the texts of a window laid out by a control table whose band is fixed. Off, the
// window is exactly as its table made it, with nothing added; the first time it is switched on,
// the stand-ins are made, and from then on they show and hide with it.
class FuriganaView {
public:
    FuriganaView(QWidget& window, std::span<const controls::Control> table,
                 std::span<const Regrown> regrown, std::span<const StandIn> standIns);

    void set(bool on);
    bool on() const { return on_; }

private:
    const controls::Control* row(const char* name, int index) const;
    QWidget* control(const char* name, int index) const;
    void makeStandIns();

    QWidget& window_;
    std::vector<controls::Control> table_;
    std::span<const Regrown> regrown_;
    std::span<const StandIn> standIns_;
    std::vector<ruby::RubyLabel*> made_;  // in the order of standIns_
    bool on_ = false;
};

}  // namespace quiz
