#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <optional>
#include <span>

namespace controls {

// Layouts are written in twips, the unit their measurements were taken in: 15 twips make one pixel.
inline constexpr int kTwipsPerPixel = 15;

struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
    QRect pixels() const;
    // A place in pixels, such as the meter's, moved `down` pixels.
    static Twips of(const QRect& pixels, int down = 0);
};

// A length, and a place, that a layout measures in pixels.
constexpr int px(int pixels) { return pixels * kTwipsPerPixel; }
constexpr Twips at_px(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

// Whether a control `height` pixels high stands the 44 pixels a finger needs or more, once a
// browser fits its window of design size `window` into a 1024 × 768 page.
constexpr bool fits_a_finger(int height, QSize window) {
    return height * 1024 >= 44 * window.width() && height * 768 >= 44 * window.height();
}

struct TwipsPoint {
    int x = 0, y = 0;
    QPoint pixels() const { return {x / kTwipsPerPixel, y / kTwipsPerPixel}; }
    static TwipsPoint of(QPoint pixels, int down = 0) {
        return {pixels.x() * kTwipsPerPixel, (pixels.y() + down) * kTwipsPerPixel};
    }
};

enum class Kind { Label, TextBox, Button, Picture, Line };

// Flags that differ from the defaults of a kind of control.
enum Flag : unsigned {
    kDisabled = 1 << 0,  // takes no focus, cannot be edited; keeps the layout's colours
    kHidden = 1 << 1,    // not visible when the window is created
    kCentred = 1 << 2,   // text centred across the control
    kRightAligned = 1 << 3,
    kTransparent = 1 << 4,  // a label that paints only its characters
    kFrameless = 1 << 5,    // a text box without its sunken frame
    kHalfWidth = 1 << 6,  // a text box that takes full-width digits, point and blank as half-width
    kWordWrap = 1 << 7,   // a label whose text breaks into lines at its width
};

struct Font {
    double points = 0;  // 0: the control shows no text
    bool bold = false;
};

// One row of a window's layout. Colours left empty are the standard colours of the kind.
//
// A row's `name` and `index` become the widget's object name, and they are data, not code: the
// quiz window's and the menu's rows keep the names, twips and tab indices those windows have
// always had (Command4, Text8, Label10), so that the tests, the screenshot tool and the browser
// test find each control by the name it has always had. In C++ a window holds each control in a
// member named for its role (enterButton, entryBox, rangeLabels), and its handlers are named so.
struct Control {
    Kind kind;
    const char* name;
    int index = -1;  // the member of a control array, or -1 for a single control
    const char* text = "";
    Twips at{};
    Font font{};
    std::optional<QRgb> fore{};
    std::optional<QRgb> back{};
    int tab = -1;  // tab index; -1 for a control that has none (a line)
    unsigned flags = 0;
    TwipsPoint from{}, to{};        // a line's end points
    int thickness = 1;              // a line's width in pixels
    const char* picture = nullptr;  // a picture box's image, a resource path
    // Makes the picture afresh at any pixel size, for a picture box shown larger or smaller than
    // the layout's size or on a denser screen; `picture` is what it makes at the layout's size.
    QImage (*remake)(QSize pixels) = nullptr;
    const char* accessible = nullptr;  // what a screen reader calls it, if not its text
};

// Sets a colour for every state of the widget, so a control that cannot be used still shows the
// layout's colours instead of the style's greyed ones.
void set_colour(QWidget* widget, QPalette::ColorRole role, QColor colour);

// The pixel size of a font of `points` at 96 dots per inch.
int pixel_size(double points);
// The face of every caption: the layout's Japanese Gothic, or its nearest installed relative.
QFont font(const Font& layout_font);

// The controls of one window, found by name and index as the handlers address them.
class ControlSet {
public:
    QWidget* find(const QString& name, int index = -1) const;
    template <typename T>
    T* get(const QString& name, int index = -1) const {
        return static_cast<T*>(find(name, index));
    }
    void insert(const QString& name, int index, QWidget* widget);

private:
    QHash<QString, QWidget*> widgets_;
};

// In a window where the pupil types a reading, a click on a button or a figure does its work and
// leaves the focus where it was, in the entry box, so that the next digits and Return go there and
// not to the key just pressed. Tab still reaches every control it reached before; a control that
// only a click could focus (終　了) takes the focus no more. Text boxes keep their own policy.
void leave_focus_to_typing(QWidget* window);

// Creates the controls of `table` on `window`: text boxes and buttons in front of labels and
// lines, and the tab order following the tab indices of the controls that can take the focus.
ControlSet build(QWidget* window, std::span<const Control> table);

}  // namespace controls
