/*
 * Switches a window between its plain table layout and one with ふりがな, by moving some controls and
 * putting labels in the place of others. set() drives it: the first switch on makes the labels,
 * hidden, and later ones reuse them. The control table is copied, but the other two lists are kept
 * as spans, so their arrays must outlive the view.
 */
#include "quiz/furigana_view.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPalette>
#include <string_view>

#include "controls/ruby.h"
#include "controls/ruby_label.h"

namespace quiz {
namespace {

// The readings a science teacher gives the words that come from the shared tables.
constexpr ruby::Word kWords[] = {
    {u"電圧計", u"でんあつけい"},
    {u"接続", u"せつぞく"},
    {u"正解", u"せいかい"},
};

}  // namespace

QString with_readings(const QString& plain) { return ruby::mark_words(plain, kWords); }

FuriganaView::FuriganaView(QWidget& window, std::span<const controls::Control> table,
                           std::span<const Regrown> regrown, std::span<const StandIn> standIns)
    : window_(window), table_(table.begin(), table.end()), regrown_(regrown), standIns_(standIns) {}

const controls::Control* FuriganaView::row(const char* name, int index) const {
    for (const controls::Control& c : table_) {
        if (std::string_view(c.name) == name && c.index == index) return &c;
    }
    // A name without a row is a mistake in the lists, not a state to recover from; qFatal() does
    // not return, so no value follows.
    qFatal("no row %s %d in the window's table", name, index);
}

// Rebuilds the object name from name and index: "Command1" with 2 is sought as "Command1_2", and a
// negative index leaves the name bare. It gives null when no direct child matches, so each Regrown
// entry must name an existing control.
QWidget* FuriganaView::control(const char* name, int index) const {
    const QString object = index < 0 ? QString::fromUtf8(name)
                                     : QString::fromUtf8(name) + u'_' + QString::number(index);
    return window_.findChild<QWidget*>(object, Qt::FindDirectChildrenOnly);
}

void FuriganaView::makeStandIns() {
    for (const StandIn& s : standIns_) {
        const controls::Control* replaced = s.replaces ? row(s.replaces, s.index) : nullptr;
        auto* label = new ruby::RubyLabel(&window_);
        label->setObjectName(replaced ? QString::fromUtf8(s.replaces) + u"Furigana"_qs
                                      : u"FuriganaHint"_qs);
        label->setMarkedText(QString::fromUtf8(s.text));
        label->setAlignment(s.alignment);
        label->setFont(
            controls::font(s.font.value_or(replaced ? replaced->font : controls::Font{})));
        const std::optional<QRgb> fore = s.fore ? s.fore : replaced ? replaced->fore : std::nullopt;
        const std::optional<QRgb> back = s.back ? s.back : replaced ? replaced->back : std::nullopt;
        if (fore) controls::set_colour(label, QPalette::WindowText, QColor(*fore));
        if (back) controls::set_colour(label, QPalette::Window, QColor(*back));
        label->setAutoFillBackground(back.has_value());
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(s.at);
        label->setFurigana(true);
        label->setVisible(false);
        made_.push_back(label);
    }
}

void FuriganaView::set(bool on) {
    if (on == on_) return;
    on_ = on;
    if (on && made_.empty()) makeStandIns();
    ruby::set_furigana(&window_, on);
    for (const Regrown& r : regrown_) {
        // Switching off takes the place from the copied table row, not from where the control
        // stood before switching on.
        control(r.name, r.index)->setGeometry(on ? r.at : row(r.name, r.index)->at.pixels());
    }
    for (std::size_t i = 0; i < standIns_.size(); ++i) {
        const StandIn& s = standIns_[i];
        QWidget* replaced = s.replaces ? control(s.replaces, s.index) : nullptr;
        if (replaced && on) replaced->setVisible(false);
        made_[i]->setVisible(on);
        if (replaced && !on) replaced->setVisible(true);
    }
    if (!on) return;
    // Stand-ins stand over the labels, as the captions they stand for, and under the buttons and
    // text boxes, which stay in front in the order their table stacked them.
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // findChildren() returns a separate list, bottom child first, so raise() can reorder the
        // window's children during the loop and still keep the raised ones in their relative
        // order.
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child))
            child->raise();
    }
}

}  // namespace quiz
