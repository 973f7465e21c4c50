#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "controls/ruby.h"
#include "controls/ruby_label.h"

// What is wrong with the texts a window with ふりがな on shows now.
namespace ruby_faults {

enum class Look { Unread, UnreadOrCut };

// A kanji with no reading over it, or a reading painted outside the label or button that shows
// it.
inline QStringList faults(QWidget& window, const QString& phase, Look look = Look::UnreadOrCut) {
    QStringList found;
    const auto check = [&](QWidget* widget, const QString& marked, const ruby::Layout& layout) {
        if (!widget->isVisibleTo(&window)) return;
        const QString name = phase + u" "_qs + widget->objectName();
        if (const QString unread = ruby::unread_kanji(marked); !unread.isEmpty()) {
            found << name + u": no reading over "_qs + unread + u" in "_qs + ruby::plain(marked);
        }
        if (look == Look::Unread) return;
        const QRectF inside(widget->rect());
        for (const ruby::Placed& piece : layout.pieces) {
            if (!inside.contains(piece.readingBox.united(piece.baseBox))) {
                found << name + u": cut off at "_qs + piece.base;
                break;
            }
        }
    };
    // The ruby classes have no meta-object of their own: findChildren would take any label or
    // button for one.
    for (auto* plain_label : window.findChildren<QLabel*>()) {
        auto* label = dynamic_cast<ruby::RubyLabel*>(plain_label);
        if (!label) continue;
        // A label whose text was set on it plain, not marked, paints no readings at all.
        if (label->showsMarked()) {
            check(label, label->markedText(),
                  label->paintsRuby() ? label->placed() : ruby::Layout{});
        } else {
            check(label, label->text(), {});
        }
    }
    for (auto* plain_button : window.findChildren<QAbstractButton*>()) {
        auto* button = dynamic_cast<ruby::RubyButton*>(plain_button);
        if (!button) continue;
        check(button, button->markedText(),
              button->paintsRuby() ? button->placed() : ruby::Layout{});
    }
    return found;
}

// Text boxes paint no ruby: one that shows a kanji leaves it unread.
inline QStringList unread_boxes(QWidget& window, const QString& phase) {
    QStringList found;
    for (auto* box : window.findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(&window)) continue;
        if (const QString unread = ruby::unread_kanji(box->text()); !unread.isEmpty())
            found << phase + u" "_qs + box->objectName() + u": a text box shows "_qs + unread;
    }
    return found;
}

// The pieces a widget paints with ruby, in the window's coordinates.
inline std::vector<QRectF> painted(QWidget& window, QWidget* widget) {
    ruby::Layout layout;
    if (auto* label = dynamic_cast<ruby::RubyLabel*>(widget); label && label->paintsRuby())
        layout = label->placed();
    if (auto* button = dynamic_cast<ruby::RubyButton*>(widget); button && button->paintsRuby())
        layout = button->placed();
    std::vector<QRectF> boxes;
    const QPointF offset = widget->mapTo(&window, QPoint(0, 0));
    for (const ruby::Placed& piece : layout.pieces) {
        boxes.push_back(piece.readingBox.united(piece.baseBox).translated(offset));
    }
    return boxes;
}

// Where another control shows its text: a text box or a button all over, which hides what is
// under it; a label where its characters stand. A picture and a line show none.
inline std::vector<QRectF> text_of(QWidget& window, QWidget* other) {
    if (qobject_cast<QLineEdit*>(other) || qobject_cast<QAbstractButton*>(other))
        return {QRectF(other->geometry())};
    auto* label = qobject_cast<QLabel*>(other);
    if (!label || label->text().isEmpty() || !label->pixmap().isNull()) return {};
    if (std::vector<QRectF> boxes = painted(window, other); !boxes.empty()) return boxes;
    // A spaced caption's markup is not what it shows: its band stands for it.
    if (label->textFormat() == Qt::RichText) return {QRectF(other->geometry())};
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text =
        label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    return {QRectF(text.translated(other->pos()))};
}

// A text painted with ruby that leaves the window's layout, or that stands on another control
// shown there: under a text box or a button, which hides it, or on another label's text.
inline QStringList crowded(QWidget& window, const QString& phase, QSize layout_size) {
    QStringList found;
    const QRectF layout_rect(QPointF(0, 0), QSizeF(layout_size));
    const QList<QWidget*> shown = [&] {
        QList<QWidget*> list;
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisibleTo(&window)) list << w;
        }
        return list;
    }();
    for (QWidget* widget : shown) {
        const std::vector<QRectF> boxes = painted(window, widget);
        for (const QRectF& box : boxes) {
            const QString name = phase + u" "_qs + widget->objectName();
            if (!layout_rect.contains(box)) {
                found << name + u": out of the window"_qs;
                break;
            }
            for (QWidget* other : shown) {
                if (other == widget) continue;
                for (const QRectF& theirs : text_of(window, other)) {
                    if (box.intersects(theirs)) {
                        found << name + u": on "_qs + other->objectName();
                        break;
                    }
                }
            }
        }
    }
    found.removeDuplicates();
    return found;
}

}  // namespace ruby_faults
