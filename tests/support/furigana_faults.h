#pragma once

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "controls/ruby.h"
#include "controls/ruby_label.h"

// What is wrong with the texts a window shows with ふりがな on, as a pupil who reads only kana
// would find it: a kanji with no reading over it; a reading, or the text under it, painted
// outside the label or button that shows it, over another control's text, or off the window.
namespace furigana_faults {

enum class Look { Unread, UnreadOrCut };

namespace detail {

// The boxes a visible control's text takes, in the window's coordinates.
inline std::vector<QRectF> text_boxes(const QWidget& control) {
    const QPointF at = control.pos();
    std::vector<QRectF> boxes;
    const auto add_layout = [&](const ruby::Layout& layout) {
        for (const ruby::Placed& piece : layout.pieces) {
            if (piece.base.trimmed().isEmpty()) continue;
            boxes.push_back(piece.baseBox.translated(at));
            if (!piece.kana.isEmpty()) boxes.push_back(piece.kanaBox.translated(at));
        }
    };
    if (const auto* label = dynamic_cast<const ruby::RubyLabel*>(&control);
        label && label->paintsRuby()) {
        add_layout(label->placed());
    } else if (const auto* button = dynamic_cast<const ruby::RubyButton*>(&control);
               button && button->paintsRuby()) {
        add_layout(button->placed());
    } else if (const auto* plain = qobject_cast<const QLabel*>(&control)) {
        if (!plain->text().isEmpty()) {
            const int flags =
                static_cast<int>(plain->alignment()) | (plain->wordWrap() ? Qt::TextWordWrap : 0);
            boxes.push_back(QFontMetricsF(plain->font())
                                .boundingRect(QRectF(plain->contentsRect()), flags,
                                              plain->textFormat() == Qt::RichText ? QString(u'x')
                                                                                  : plain->text())
                                .translated(at));
        }
    } else if (qobject_cast<const QAbstractButton*>(&control) ||
               qobject_cast<const QLineEdit*>(&control)) {
        boxes.push_back(QRectF(control.geometry()));
    }
    return boxes;
}

}  // namespace detail

// The faults of `window` as it stands now, each named with `phase` and the control's name.
inline QStringList find(QWidget& window, const QString& phase, Look look = Look::UnreadOrCut) {
    QStringList found;
    const QRectF whole(window.rect());
    std::vector<QWidget*> shown;
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisibleTo(&window)) shown.push_back(control);
    }
    for (QWidget* control : shown) {
        const QString name = phase + u" "_qs + control->objectName();
        QString marked;
        ruby::Layout layout;
        if (auto* label = dynamic_cast<ruby::RubyLabel*>(control)) {
            // A label whose text was set on it plain, not marked, paints no readings at all.
            marked = label->showsMarked() ? label->markedText() : label->text();
            if (label->paintsRuby()) layout = label->placed();
        } else if (auto* button = dynamic_cast<ruby::RubyButton*>(control)) {
            marked = button->markedText();
            if (button->paintsRuby()) layout = button->placed();
        } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
            marked = box->text();
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            marked = label->text();
        }
        if (const QString unread = ruby::unread_kanji(marked); !unread.isEmpty()) {
            found << name + u": no reading over "_qs + unread + u" in "_qs + ruby::plain(marked);
        }
        if (look == Look::Unread || layout.pieces.empty()) continue;
        if (!whole.contains(QRectF(control->geometry()))) found << name + u": off the window"_qs;
        const QRectF inside(control->rect());
        for (const ruby::Placed& piece : layout.pieces) {
            if (!inside.contains(piece.kanaBox.united(piece.baseBox))) {
                found << name + u": cut off at %1, its text %2 × %3 in %4 × %5"_qs.arg(piece.base)
                                    .arg(layout.size().width())
                                    .arg(layout.size().height())
                                    .arg(control->width())
                                    .arg(control->height());
                break;
            }
        }
        const std::vector<QRectF> mine = detail::text_boxes(*control);
        for (QWidget* other : shown) {
            if (other == control) continue;
            bool overlaps = false;
            for (const QRectF& theirs : detail::text_boxes(*other)) {
                for (const QRectF& box : mine) overlaps = overlaps || box.intersects(theirs);
            }
            if (overlaps) found << name + u": over the text of "_qs + other->objectName();
        }
    }
    found.removeDuplicates();
    return found;
}

}  // namespace furigana_faults
