#include "controls/control_table.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "controls/ruby_label.h"
#include "platform/bitmap.h"
#include "platform/faces.h"
#include "platform/half_width_input.h"
#include "platform/line_control.h"

namespace controls {
namespace {

constexpr int kPictureFrameWidth = 2;

// A layout row leaves a colour empty where the kind's standard colour stays.
void set_given_colour(QWidget* widget, QPalette::ColorRole role, std::optional<QRgb> rgb) {
    if (rgb) set_colour(widget, role, QColor(*rgb));
}

Qt::Alignment alignment(unsigned flags) {
    if (flags & kCentred) return Qt::AlignCenter;
    if (flags & kRightAligned) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The layout's face sets its ideographic space at about three quarters of an em; the faces found
// here set it at a whole em, which would push the last character of a spaced-out caption such as
// "正　　　誤" out of its band. Such captions show their spaces in a smaller size instead, rounded
// down: rounded up, the three spaces of "正　　　誤" gain a pixel each, and 誤 slips under the
// mark box that follows its band.
constexpr double kIdeographicSpace = 0.75;

QString narrow_spaces(const QString& caption, int space_px) {
    QString html;
    bool in_spaces = false;
    for (const QChar c : caption) {
        const bool space = c == QChar(0x3000);
        if (space != in_spaces) {
            html += space ? QStringLiteral("<span style=\"font-size:%1px; white-space:pre\">")
                                .arg(space_px)
                          : QStringLiteral("</span>");
            in_spaces = space;
        }
        html += QString(c).toHtmlEscaped();
    }
    if (in_spaces) html += QStringLiteral("</span>");
    return html;
}

// A caption with ideographic spaces: its markup names the spaces' size in pixels, so it is written
// anew for every size of its face, when the window shows it larger. The spaces keep the share of
// the face they have at the layout's own size, rounded down again: rounded from the larger face,
// they may add up to a pixel more than the band grew.
class SpacedCaption : public ruby::RubyLabel {
public:
    SpacedCaption(QWidget* parent, const QString& marked, const QFont& face)
        : ruby::RubyLabel(parent),
          caption_(ruby::plain(marked)),
          pixel_size_(face.pixelSize()),
          space_px_(static_cast<int>(std::floor(pixel_size_ * kIdeographicSpace))) {
        // The markup goes in while the label is still plain, where it is only kept: turned rich
        // then, the label lays it out once, in its own face.
        setFont(face);
        setMarkedText(marked);
        write(pixel_size_);
        setTextFormat(Qt::RichText);
    }

protected:
    // A caption that the window's code has replaced is its code's to size.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange && font().pixelSize() > 0 && !written_.isEmpty() &&
            text() == written_) {
            write(font().pixelSize());
        }
        ruby::RubyLabel::changeEvent(event);
    }

    bool showsMarked() const override { return text() == written_ || RubyLabel::showsMarked(); }

private:
    void write(int pixel_size) {
        written_ = narrow_spaces(caption_, space_px_ * pixel_size / pixel_size_);
        setText(written_);
    }

    QString caption_;
    int pixel_size_;
    int space_px_;
    QString written_;
};

// Each control has its face before its text: a text laid out in the default face first would be
// laid out again in the layout's, and would have Qt look for stand-ins for the default family.
void give_face(QWidget* control, const Control& c) {
    if (c.font.points > 0) control->setFont(font(c.font));
}

QWidget* make_label(QWidget* window, const Control& c) {
    const QString caption = QString::fromUtf8(c.text);
    QLabel* label = nullptr;
    if (caption.contains(QChar(0x3000))) {
        label = new SpacedCaption(window, caption, font(c.font));
    } else {
        auto* ruby_label = new ruby::RubyLabel(window);
        give_face(ruby_label, c);
        ruby_label->setMarkedText(caption);
        label = ruby_label;
    }
    label->setAlignment((c.flags & kCentred) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    set_given_colour(label, QPalette::WindowText, c.fore);
    set_given_colour(label, QPalette::Window, c.back);
    label->setAutoFillBackground(!(c.flags & kTransparent));
    label->setWordWrap(c.flags & kWordWrap);
    return label;
}

QWidget* make_text_box(QWidget* window, const Control& c) {
    auto* box = new QLineEdit(window);
    give_face(box, c);
    box->setText(QString::fromUtf8(c.text));
    // Qt stops a text box at 32767 characters and drops the rest without a word; ours have no
    // limit of their own, and the answer box must receive the entry whole.
    box->setMaxLength(std::numeric_limits<int>::max());
    if (c.flags & kHalfWidth) box->setValidator(new platform::HalfWidthInput(box));
    box->setAlignment(alignment(c.flags));
    box->setFrame(!(c.flags & kFrameless));
    if (c.flags & kFrameless) box->setTextMargins(-2, -1, -2, -1);
    set_given_colour(box, QPalette::Text, c.fore);
    set_given_colour(box, QPalette::Base, c.back);
    if (c.flags & kDisabled) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return box;
}

QWidget* make_button(QWidget* window, const Control& c) {
    auto* button = new ruby::RubyButton(window);
    give_face(button, c);
    button->setMarkedText(QString::fromUtf8(c.text));
    button->setAutoDefault(false);
    set_given_colour(button, QPalette::Button, c.back);
    set_given_colour(button, QPalette::ButtonText, c.fore);
    return button;
}

// A picture box shows its image as it is at the layout's size, which its frame fits exactly; shown
// larger or smaller, the image is resampled to fill the frame as it does there, at the screen's
// resolution, and a picture that can be made afresh is then made at that size, so that it is as
// sharp as at the layout's. The remaking waits for the event loop, so that the window is shown
// first, and a size already made is kept.
class PictureBox : public QLabel {
public:
    PictureBox(QWidget* parent, const Control& c) : QLabel(parent), remake_(c.remake) {
        if (c.picture) {
            image_ = QPixmap::fromImage(platform::read_picture(QString::fromUtf8(c.picture)));
        }
        setPixmap(image_);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (image_.isNull()) return;
        const QSize room = contentsRect().size();
        const QSize design = image_.deviceIndependentSize().toSize();
        const qreal ratio = devicePixelRatioF();
        if ((room == design && ratio == image_.devicePixelRatio()) || room.isEmpty()) {
            setPixmap(image_);
            return;
        }
        const qreal factor =
            std::min(qreal(room.width()) / design.width(), qreal(room.height()) / design.height());
        const QSize pixels = (QSizeF(design) * factor * ratio).toSize();
        if (remake_ && pixels == made_.size()) return show(made_, ratio);
        show(image_.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation), ratio);
        if (!remake_) return;
        wanted_ = pixels;
        QTimer::singleShot(0, this, [this, ratio] {
            if (wanted_.isEmpty() || wanted_ == made_.size()) return;
            made_ = QPixmap::fromImage(remake_(wanted_));
            show(made_, ratio);
        });
    }

private:
    void show(QPixmap pixmap, qreal ratio) {
        pixmap.setDevicePixelRatio(ratio);
        setPixmap(pixmap);
    }

    QPixmap image_;
    QImage (*remake_)(QSize) = nullptr;
    QSize wanted_;  // the size the picture is to be made at next
    QPixmap made_;  // the last one made
};

QWidget* make_picture(QWidget* window, const Control& c) {
    auto* picture = new PictureBox(window, c);
    picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picture->setLineWidth(kPictureFrameWidth);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

QWidget* make(QWidget* window, const Control& c) {
    switch (c.kind) {
        case Kind::Label:
            return make_label(window, c);
        case Kind::TextBox:
            return make_text_box(window, c);
        case Kind::Button:
            return make_button(window, c);
        case Kind::Picture:
            return make_picture(window, c);
        case Kind::Line:
            return new platform::LineControl(window, QLine(c.from.pixels(), c.to.pixels()),
                                             c.thickness, QColor(c.fore.value_or(0xFFFFFF)));
    }
    return nullptr;
}

bool in_front(Kind kind) { return kind == Kind::TextBox || kind == Kind::Button; }

}  // namespace

void set_colour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, role, colour);
    }
    widget->setPalette(palette);
}

Twips Twips::of(const QRect& pixels, int down) {
    return {pixels.x() * kTwipsPerPixel, (pixels.y() + down) * kTwipsPerPixel,
            pixels.width() * kTwipsPerPixel, pixels.height() * kTwipsPerPixel};
}

QRect Twips::pixels() const {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}

int pixel_size(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont font(const Font& layout_font) {
    QFont f;
    f.setFamilies(platform::gothic_families());
    f.setPixelSize(pixel_size(layout_font.points));
    f.setWeight(layout_font.bold ? QFont::Bold : QFont::Normal);
    return f;
}

QWidget* ControlSet::find(const QString& name, int index) const {
    return widgets_.value(name + u'/' + QString::number(index));
}

void ControlSet::insert(const QString& name, int index, QWidget* widget) {
    widgets_.insert(name + u'/' + QString::number(index), widget);
}

void leave_focus_to_typing(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control)) continue;
        const Qt::FocusPolicy policy = control->focusPolicy();
        control->setFocusPolicy((policy & Qt::TabFocus) ? Qt::TabFocus : Qt::NoFocus);
    }
}

ControlSet build(QWidget* window, std::span<const Control> table) {
    ControlSet set;
    std::vector<std::pair<int, QWidget*>> focus_chain;
    for (const Control& c : table) {
        QWidget* widget = make(window, c);
        const QString name = QString::fromUtf8(c.name);
        widget->setObjectName(c.index < 0 ? name : name + u'_' + QString::number(c.index));
        if (c.kind != Kind::Line) widget->setGeometry(c.at.pixels());
        give_face(widget, c);
        if (c.flags & kHidden) widget->setVisible(false);
#if QT_CONFIG(accessibility)  // Qt 6.4 in a browser page gives screen readers no view of it
        widget->setAccessibleName(c.accessible ? QString::fromUtf8(c.accessible)
                                               : ruby::plain(QString::fromUtf8(c.text)));
#endif
        if (in_front(c.kind) && !(c.flags & kDisabled)) focus_chain.emplace_back(c.tab, widget);
        set.insert(name, c.index, widget);
    }
    for (const Control& c : table) {
        if (in_front(c.kind)) set.find(QString::fromUtf8(c.name), c.index)->raise();
    }
    std::sort(focus_chain.begin(), focus_chain.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focus_chain.size(); ++i) {
        QWidget::setTabOrder(focus_chain[i - 1].second, focus_chain[i].second);
    }
    if (!focus_chain.empty()) focus_chain.front().second->setFocus();
    return set;
}

}  // namespace controls
