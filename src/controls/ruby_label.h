#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <vector>

#include "controls/ruby.h"

// Qt draws no ruby, so the labels and buttons that show ふりがな lay their text out themselves:
// the kana in a face half the size, centred over their kanji, a line as high as the kanji and
// the kana together, and a line broken between characters, never inside a run that has
// kana over it. With ふりがな off they are the plain label and button, pixel for pixel.
namespace ruby {

// One piece of a laid-out text, in the coordinates of its text's own top left.
struct Placed {
    QString base;
    QRectF baseBox;
    QString kana;  // empty for a piece with no kana
    QRectF kanaBox;
    int line = 0;
};

struct Layout {
    std::vector<Placed> pieces;
    std::vector<double> lineWidths;  // to align each line on its own
    double lineHeight = 0;
    QSizeF size() const;
};

// The face of the kana above a text set in `base`.
QFont kana_font(const QFont& base);

// Lays `marked` out in `font`; with `wrap`, lines break where the next piece would pass `width`.
Layout lay_out(const QString& marked, const QFont& font, double width, bool wrap);

// Moves every line of `layout` to its place in `box` under `alignment`.
void align(Layout& layout, const QRectF& box, Qt::Alignment alignment);

class RubyLabel : public QLabel {
public:
    explicit RubyLabel(QWidget* parent = nullptr);

    void setMarkedText(const QString& marked);
    const QString& markedText() const { return marked_; }
    void setFurigana(bool on);
    bool furigana() const { return furigana_; }

    // Where the text stands with ふりがな on, in the label's coordinates: what it paints.
    Layout placed() const;
    // Whether the label shows the marked text it was given, and not a text set on it as a plain
    // label's (rich text, such as a summary's table), which it shows as a plain label does.
    virtual bool showsMarked() const { return text() == plain_; }
    // Whether it paints ふりがな now: ふりがな on, over a marked text that has some. A text with
    // none keeps the plain label's place, so a caption like Ｖ stands where it always stood.
    bool paintsRuby() const { return furigana_ && has_kana_ && showsMarked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString marked_;
    QString plain_;
    bool has_kana_ = false;
    bool furigana_ = false;
};

class RubyButton : public QPushButton {
public:
    explicit RubyButton(QWidget* parent = nullptr);

    void setMarkedText(const QString& marked);
    const QString& markedText() const { return marked_; }
    void setFurigana(bool on);
    bool furigana() const { return furigana_; }

    Layout placed() const;
    // Whether it paints ふりがな now: ふりがな on, over a marked text that has some.
    bool paintsRuby() const { return furigana_ && has_kana_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString marked_;
    bool has_kana_ = false;
    bool furigana_ = false;
};

// Shows a marked text on a label: with its ふりがな where the label is one that paints them.
void set_marked(QLabel* label, const QString& marked);

// Turns ふりがな on or off on every ruby label and button of `window`.
void set_furigana(QWidget* window, bool on);

}  // namespace ruby
