#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;

// What every sheet's pages share: A4 in dots of kResolution, its margins, the heading's rows,
// the fields for who the pupil is, and the file made the same from the same options.
namespace worksheet::page {

inline constexpr int kResolution = 600;    // dots per inch of the page's coordinates
inline constexpr double kPageWidth = 210;  // mm: A4
inline constexpr double kPageHeight = 297;
inline constexpr double kMargin = 10;       // at the sides
inline constexpr double kTopAndBottom = 8;  // what every printer prints within
inline constexpr double kTextWidth = kPageWidth - 2 * kMargin;
inline constexpr double kTitleTop = kTopAndBottom;
inline constexpr double kTitleHeight = 9;
inline constexpr double kFieldsTop = 18;
inline constexpr double kFieldsHeight = 8.5;
// The key's footer, on the teacher's page only.
inline constexpr double kFooterHeight = 6;

constexpr double mm(double length) { return length * kResolution / 25.4; }

QFont font(double points, bool bold = false);

// 「　年　組　番　名前」 on the right under the title.
void draw_fields(QPainter& painter);
// The line at the foot of the key, with the seed and the command that prints the sheet again.
void draw_footer(QPainter& painter, const QString& text);

// A sheet's file as it is written: A4 pages without margins in dots of kResolution, titled,
// and the same to the byte from the same drawing, with nothing in it of when it was made.
class Writer {
public:
    explicit Writer(const QString& title);
    ~Writer();

    // What the sheet is drawn on, page after page.
    QPdfWriter& pdf() { return *writer_; }
    // The file, once every painter on it has ended; the writer takes no more pages.
    QByteArray bytes();

private:
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace worksheet::page
