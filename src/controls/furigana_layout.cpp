/*
 * Switches a window between its plain geometry and the one its rows give for ruby text. The
 * constructor notes where every direct child stands and resolves the names in the rows, so later
 * steps work on pointers. set() then drives the change in order: ruby painting, positions,
 * visibility, stacking. showReplaced() and cover() both work out visibility from on_, replaced_
 * and covered_, so a new visibility rule has to go into both.
 */
#include "controls/furigana_layout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>

#include "controls/ruby_label.h"

namespace controls {

// The window's controls must already be made, named and in their plain places: a child added later
// is not in plain_ and set() never moves it.
FuriganaLayout::FuriganaLayout(QWidget& window, QSize size, FuriganaRows rows)
    : window_(window), size_(size), rows_(std::move(rows)) {
    for (QWidget* c : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        plain_.emplace_back(c, c->geometry());
    }
    for (const RubyPlace& p : rows_.places) placed_.emplace_back(control(p.name, p.index), p.at);
    for (const StandIn& s : rows_.standIns) {
        replaced_.emplace_back(s.replaces ? control(s.replaces, s.index) : nullptr);
    }
}

// A negative index looks for the bare name, an index of 2 for "name_2". A name that is not found
// ends the program, so callers use the result unchecked.
QWidget* FuriganaLayout::control(const char* name, int index) const {
    const QString object = index < 0 ? QString::fromUtf8(name)
                                     : QString::fromUtf8(name) + u'_' + QString::number(index);
    auto* found = window_.findChild<QWidget*>(object, Qt::FindDirectChildrenOnly);
    if (!found) qFatal("no control %s in the window's table", qPrintable(object));
    return found;
}

// A place of the control's own wins over the shifts, and of the shifts the first that matches.
// With `down` 12, a control at (10, 50) inside the area goes to (10, 62). The shift counts from
// the plain place, so repeated switching does not add up.
QRect FuriganaLayout::rubyPlace(const QWidget& c, QRect plain) const {
    for (const auto& [placed, at] : placed_) {
        if (placed == &c) return at;
    }
    for (const RubyShift& shift : rows_.shifts) {
        if (shift.area.contains(plain.topLeft())) return plain.translated(0, shift.down);
    }
    return plain;
}

void FuriganaLayout::makeStandIns() {
    for (std::size_t i = 0; i < rows_.standIns.size(); ++i) {
        const StandIn& s = rows_.standIns[i];
        const QWidget* replaced = replaced_[i];
        auto* label = new ruby::RubyLabel(&window_);
        label->setObjectName(replaced ? replaced->objectName() + u"Furigana"_qs
                                      : u"FuriganaHint"_qs);
        label->setMarkedText(QString::fromUtf8(s.text));
        label->setAlignment(s.alignment);
        label->setFont(s.font     ? controls::font(*s.font)
                       : replaced ? replaced->font()
                                  : controls::font({}));
        // Colours left empty here are filled from the replaced control below; with no such control
        // they stay unset.
        std::optional<QColor> fore = s.fore ? std::optional(QColor(*s.fore)) : std::nullopt;
        std::optional<QColor> back = s.back ? std::optional(QColor(*s.back)) : std::nullopt;
        if (qobject_cast<const QLineEdit*>(replaced)) {
            // A text box paints its ground whatever its colours.
            if (!fore) fore = replaced->palette().color(QPalette::Active, QPalette::Text);
            if (!back) back = replaced->palette().color(QPalette::Active, QPalette::Base);
        } else if (replaced) {
            if (!fore) fore = replaced->palette().color(QPalette::Active, QPalette::WindowText);
            if (!back && replaced->autoFillBackground())
                back = replaced->palette().color(QPalette::Active, QPalette::Window);
        }
        if (fore) set_colour(label, QPalette::WindowText, *fore);
        if (back) set_colour(label, QPalette::Window, *back);
        label->setAutoFillBackground(back.has_value());
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(s.at);
        // set() has already gone through the window's ruby labels before these were made, so they
        // are switched on here.
        label->setFurigana(true);
        label->setVisible(false);
        made_.push_back(label);
    }
}

bool FuriganaLayout::covered(const QWidget* c) const {
    return std::find(covered_.begin(), covered_.end(), c) != covered_.end();
}

void FuriganaLayout::showReplaced() {
    // The replaced controls go before their stand-ins show, and come back after they have gone.
    for (QWidget* replaced : replaced_) {
        if (replaced && on_) replaced->setVisible(false);
    }
    for (ruby::RubyLabel* made : made_) made->setVisible(on_);
    for (QWidget* replaced : replaced_) {
        if (replaced && !on_) replaced->setVisible(!covered(replaced));
    }
}

void FuriganaLayout::cover(QWidget* c, bool covering) {
    // Recorded once however often it is asked for, so that one uncovering is enough.
    if (covering && !covered(c)) covered_.emplace_back(c);
    if (!covering) covered_.erase(std::remove(covered_.begin(), covered_.end(), c), covered_.end());
    const bool stood_in =
        on_ && std::find(replaced_.begin(), replaced_.end(), c) != replaced_.end();
    c->setVisible(!covering && !stood_in);
}

void FuriganaLayout::set(bool on) {
    // Done before the early return, so a repeated call still reaches ruby labels and buttons added
    // since the last one.
    ruby::set_furigana(&window_, on);
    if (on == on_) return;
    on_ = on;
    if (on && made_.empty()) makeStandIns();
    for (const auto& [c, plain] : plain_) {
        if (!c) continue;
        const QRect ruby = rubyPlace(*c, plain);
        // Only controls whose two places differ are touched; the others keep whatever geometry
        // they have now.
        if (ruby != plain) c->setGeometry(on ? ruby : plain);
    }
    showReplaced();
    if (!on) return;
    // Stand-ins stand over the labels, as the captions they stand for, and under the buttons and
    // text boxes, which stay in front in the order their table stacked them.
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child))
            child->raise();
    }
}

}  // namespace controls
