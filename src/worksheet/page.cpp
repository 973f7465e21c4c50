#include "worksheet/page.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include "controls/control_table.h"

namespace worksheet::page {

QFont font(double points, bool bold) {
    QFont font = controls::font({points, bold});
    font.setPointSizeF(points);  // on paper, points rather than the window's pixels
    return font;
}

// 「　年　組　番　名前」: one frame on the right, a blank to write in before each of 年, 組 and
// 番, and the name's room after 名前.
void draw_fields(QPainter& painter) {
    constexpr double kBlank = 11;  // mm, before 年, 組 and 番
    constexpr double kLabel = 6;
    constexpr double kNameLabel = 12;
    constexpr double kName = 60;
    constexpr double kWidth = 3 * (kBlank + kLabel) + kNameLabel + kName;
    const double top = mm(kFieldsTop);
    const double height = mm(kFieldsHeight);
    double x = mm(kPageWidth - kMargin - kWidth);
    painter.setPen(QPen(Qt::black, mm(0.3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(x, top, mm(kWidth), height));
    painter.setFont(font(12));
    for (const QString& label : {u"年"_qs, u"組"_qs, u"番"_qs}) {
        x += mm(kBlank);
        painter.drawText(QRectF(x, top, mm(kLabel), height), Qt::AlignCenter, label);
        x += mm(kLabel);
    }
    painter.drawLine(QPointF(x, top), QPointF(x, top + height));
    painter.drawText(QRectF(x, top, mm(kNameLabel), height), Qt::AlignCenter, u"名前"_qs);
}

void draw_footer(QPainter& painter, const QString& text) {
    painter.setPen(Qt::black);
    painter.setFont(font(8));
    painter.drawText(QRectF(mm(kMargin), mm(kPageHeight - kTopAndBottom - kFooterHeight),
                            mm(kTextWidth), mm(kFooterHeight)),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}

namespace {

// Qt writes the moment of writing into the file; the sheet says nothing of when it was made.
// The date is blanked in place with spaces, which keeps the cross-reference table's offsets
// right.
void blank_creation_date(QByteArray& pdf) {
    static const QRegularExpression date(u"/CreationDate \\(D:[^)]*\\)"_qs);
    const QString latin = QString::fromLatin1(pdf);
    for (auto it = date.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        pdf.replace(m.capturedStart(), m.capturedLength(), QByteArray(m.capturedLength(), ' '));
    }
}

// The XMP metadata Qt would write carries the date and a document id drawn afresh; ours has
// neither, only what the information dictionary says.
QByteArray xmp_metadata(const QString& title) {
    return (u"<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
            u"<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
            u"<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
            u"<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
            u"<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
            u"</rdf:Description>\n"
            u"</rdf:RDF>\n"
            u"</x:xmpmeta>\n"
            u"<?xpacket end='w'?>"_qs)
        .arg(title)
        .toUtf8();
}

}  // namespace

Writer::Writer(const QString& title) {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setPageSize(QPageSize(QPageSize::A4));
    writer_->setPageMargins(QMarginsF());
    writer_->setResolution(kResolution);
    writer_->setTitle(title);
    writer_->setCreator(u"電圧計の読み方"_qs);
    writer_->setDocumentXmpMetadata(xmp_metadata(title));
}

Writer::~Writer() = default;

QByteArray Writer::bytes() {
    writer_.reset();
    QByteArray pdf = buffer_.data();
    blank_creation_date(pdf);
    return pdf;
}

}  // namespace worksheet::page
