#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

class QPainter;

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

// Qt writes the moment of writing into the file; the sheet says nothing of when it was made.
void blank_creation_date(QByteArray& pdf);
// Metadata with the title alone: no date, no document id drawn afresh.
QByteArray xmp_metadata(const QString& title);

}  // namespace worksheet::page
