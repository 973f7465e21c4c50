/*
 * Lays out marked text with small kana above their base text, and paints it in a label and in a
 * push button. lay_out() breaks and measures the text from the origin, align() moves the result
 * into a box, and paint() draws it. The size hints use the same lay_out() as the painting, so the
 * room asked for matches what is drawn. Both widgets hand the plain text to their Qt base class
 * and leave everything to it while paintsRuby() is false.
 */
#include "controls/ruby_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ruby {

QSizeF Layout::size() const {
    const double widest =
        lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    return {widest, lineHeight * static_cast<double>(lineWidths.size())};
}

// Half the size of the base font, and at least 1: 24 pixels give 12, 15 give 7. pixelSize() is -1
// for a font set in points, which is why points have a branch of their own.
QFont kana_font(const QFont& base) {
    QFont font = base;
    font.setBold(false);
    if (base.pixelSize() > 0) {
        font.setPixelSize(std::max(1, base.pixelSize() / 2));
    } else {
        font.setPointSizeF(std::max(1.0, base.pointSizeF() / 2));
    }
    return font;
}

namespace {

// The pieces a line may break between: a run with its kana whole, and each other character
// on its own (a surrogate pair is one character), as Japanese breaks between any two.
std::vector<Run> pieces_of(const QString& marked) {
    std::vector<Run> pieces;
    for (const Run& run : parse(marked)) {
        if (!run.kana.isEmpty()) {
            pieces.push_back(run);
            continue;
        }
        for (qsizetype i = 0; i < run.base.size(); ++i) {
            const qsizetype length =
                run.base.at(i).isHighSurrogate() && i + 1 < run.base.size() ? 2 : 1;
            pieces.push_back({run.base.mid(i, length), {}});
            // The loop's own step covers one unit, so only the second half of a pair is added
            // here.
            i += length - 1;
        }
    }
    return pieces;
}

}  // namespace

// Positions count from (0, 0). With kana 10 high and base text 20, a line is 30 high: the second
// line's kana start at 30 and its base text at 40. `width` matters only when `wrap` is set.
Layout lay_out(const QString& marked, const QFont& font, double width, bool wrap) {
    const QFontMetricsF base_metrics(font);
    const QFontMetricsF kana_metrics(kana_font(font));
    const double kana_height = kana_metrics.height();
    Layout layout;
    // Each line keeps room for kana even if it has none, so that lines stay evenly spaced.
    layout.lineHeight = kana_height + base_metrics.height();
    layout.lineWidths.push_back(0);
    double x = 0;
    int line = 0;
    const auto new_line = [&] {
        layout.lineWidths.back() = x;
        layout.lineWidths.push_back(0);
        x = 0;
        ++line;
    };
    for (const Run& piece : pieces_of(marked)) {
        // A line break in unread text arrives as a piece of its own, because pieces_of() splits
        // such text into characters.
        if (piece.base == u"\n") {
            new_line();
            continue;
        }
        // The wider of the two sets the width: base text 40 wide under kana 48 wide takes 48, and
        // paint() centres both in it.
        const double w = std::max(base_metrics.horizontalAdvance(piece.base),
                                  kana_metrics.horizontalAdvance(piece.kana));
        // Without x > 0, a piece wider than the whole line would leave an empty line before it; as
        // it is, it starts a line and runs over the edge.
        if (wrap && x > 0 && x + w > width) new_line();
        const double top = layout.lineHeight * line;
        layout.pieces.push_back({piece.base, QRectF(x, top + kana_height, w, base_metrics.height()),
                                 piece.kana, QRectF(x, top, w, kana_height), line});
        x += w;
    }
    // new_line() records only the lines it ends, so the last one is recorded here.
    layout.lineWidths.back() = x;
    return layout;
}

// Each line is shifted by its own spare width: a line of 140 in a box of 200 moves 60 when
// right-aligned and 30 when centred. Text larger than the box gives a negative spare, so centred
// text overhangs equally on both sides. The shift is added to the boxes, so a layout is to be
// aligned once only.
void align(Layout& layout, const QRectF& box, Qt::Alignment alignment) {
    const double spare_height = box.height() - layout.size().height();
    const double dy = box.top() + ((alignment & Qt::AlignBottom)    ? spare_height
                                   : (alignment & Qt::AlignVCenter) ? spare_height / 2
                                                                    : 0);
    for (Placed& piece : layout.pieces) {
        const double spare_width = box.width() - layout.lineWidths[piece.line];
        const double dx = box.left() + ((alignment & Qt::AlignRight)     ? spare_width
                                        : (alignment & Qt::AlignHCenter) ? spare_width / 2
                                                                         : 0);
        piece.baseBox.translate(dx, dy);
        piece.kanaBox.translate(dx, dy);
    }
}

namespace {

void paint(QPainter& painter, const Layout& layout, const QFont& font, const QColor& colour) {
    const QFont small = kana_font(font);
    painter.setPen(colour);
    for (const Placed& piece : layout.pieces) {
        // Set again for each piece, since the one before may have left the kana font in the
        // painter.
        painter.setFont(font);
        painter.drawText(piece.baseBox, Qt::AlignCenter, piece.base);
        if (piece.kana.isEmpty()) continue;
        painter.setFont(small);
        painter.drawText(piece.kanaBox, Qt::AlignCenter, piece.kana);
    }
}

// Rounds up, so that a height of 30.2 gets 31 pixels and no fraction of the text is cut off.
QSize ceiled(QSizeF size) {
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

constexpr double kUnbounded = std::numeric_limits<double>::max();

}  // namespace

// Plain text format keeps QLabel from taking a text with tag-like characters for rich text.
RubyLabel::RubyLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void RubyLabel::setMarkedText(const QString& marked) {
    marked_ = marked;
    plain_ = plain(marked);
    const std::vector<Run> runs = parse(marked);
    has_kana_ =
        std::any_of(runs.begin(), runs.end(), [](const Run& run) { return !run.kana.isEmpty(); });
    setText(plain_);
    // New kana can come with the same plain text, so the repaint is asked for here and not left to
    // setText().
    update();
}

void RubyLabel::setFurigana(bool on) {
    if (furigana_ == on) return;
    furigana_ = on;
    // The size hints depend on this switch, so a surrounding Qt layout has to ask for them again.
    updateGeometry();
    update();
}

// Worked out afresh at each call from the current font, size and alignment, so there is no stored
// layout to keep up to date.
Layout RubyLabel::placed() const {
    const QRect box = contentsRect();
    Layout layout = lay_out(marked_, font(), box.width(), wordWrap());
    align(layout, box, alignment());
    return layout;
}

// The hint is for unwrapped text, broken only at its own line breaks, even when word wrap is on;
// heightForWidth() answers for the wrapped case.
QSize RubyLabel::sizeHint() const {
    if (!paintsRuby()) return QLabel::sizeHint();
    const QMargins margins = contentsMargins();
    return ceiled(lay_out(marked_, font(), kUnbounded, false).size()) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize RubyLabel::minimumSizeHint() const {
    return paintsRuby() ? sizeHint() : QLabel::minimumSizeHint();
}

// Without wrapping, the height of ruby text does not depend on the width.
bool RubyLabel::hasHeightForWidth() const {
    return paintsRuby() ? wordWrap() : QLabel::hasHeightForWidth();
}

int RubyLabel::heightForWidth(int width) const {
    if (!paintsRuby()) return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    // The margins come off before wrapping and go back on afterwards, so lines break where
    // placed() breaks them in contentsRect().
    const double inner = width - margins.left() - margins.right();
    return ceiled(lay_out(marked_, font(), inner, wordWrap()).size()).height() + margins.top() +
           margins.bottom();
}

void RubyLabel::paintEvent(QPaintEvent* event) {
    if (!paintsRuby()) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel's own painting is left out altogether, as it would draw the plain text as well.
    QPainter painter(this);
    paint(
        painter, placed(), font(),
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
}

RubyButton::RubyButton(QWidget* parent) : QPushButton(parent) {}

void RubyButton::setMarkedText(const QString& marked) {
    marked_ = marked;
    const std::vector<Run> runs = parse(marked);
    has_kana_ =
        std::any_of(runs.begin(), runs.end(), [](const Run& run) { return !run.kana.isEmpty(); });
    setText(plain(marked));
    update();
}

void RubyButton::setFurigana(bool on) {
    if (furigana_ == on) return;
    furigana_ = on;
    updateGeometry();
    update();
}

Layout RubyButton::placed() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect box = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // A button's text is never wrapped, so the box width has no effect on the layout and serves
    // align() alone.
    Layout layout = lay_out(marked_, font(), box.width(), false);
    align(layout, box, Qt::AlignCenter);
    return layout;
}

// Starts from the style's hint, which includes the frame and padding, and adds only what the ruby
// text needs beyond the plain one: 52 by 30 against 40 by 20 adds 12 and 10. A smaller ruby text
// never shrinks the button.
QSize RubyButton::sizeHint() const {
    if (!paintsRuby()) return QPushButton::sizeHint();
    const QSize plain_hint = QPushButton::sizeHint();
    const QSize text = ceiled(lay_out(marked_, font(), kUnbounded, false).size());
    const QSize plain_text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return plain_hint + QSize(std::max(0, text.width() - plain_text.width()),
                              std::max(0, text.height() - plain_text.height()));
}

void RubyButton::paintEvent(QPaintEvent* event) {
    if (!paintsRuby()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style then draws the button's frame and state without a caption, and the ruby text goes
    // on top.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    paint(
        painter, placed(), font(),
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
}

void set_marked(QLabel* label, const QString& marked) {
    if (auto* ruby_label = dynamic_cast<RubyLabel*>(label)) {
        ruby_label->setMarkedText(marked);
    } else {
        // An ordinary label cannot show kana, so it gets the text without its markup.
        label->setText(plain(marked));
    }
}

// The ruby classes declare no meta-object of their own, so findChildren<RubyLabel*> would take
// every QLabel for one (a picture box too); each child is asked what it really is.
void set_furigana(QWidget* window, bool on) {
    // The search goes through all levels of children, so ruby labels inside nested containers are
    // switched too.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (auto* ruby_label = dynamic_cast<RubyLabel*>(label)) ruby_label->setFurigana(on);
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (auto* ruby_button = dynamic_cast<RubyButton*>(button)) ruby_button->setFurigana(on);
    }
}

}  // namespace ruby
