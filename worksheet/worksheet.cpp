#include "worksheet/worksheet.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <random>

#include "controls/control_table.h"
#include "meter/dial.h"
#include "meter/face.h"
#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "meter/textbook.h"
#include "platform/painter_canvas.h"
#include "platform/random_source.h"

namespace worksheet {
namespace {

using meter::Instrument;
using reading::Quanta;

// The sheet of every instrument, taking turns.
const QString kMixed = u"mixed"_qs;

Instruments every_instrument() { return {meter::kInstruments.begin(), meter::kInstruments.end()}; }

// Which of `count` instruments a sheet begins with, from a draw in [0, 1): the last on the lower
// draws, as the sheets of two have always begun.
std::size_t first_turn(float draw, std::size_t count) {
    const auto from_end = static_cast<std::size_t>(draw * static_cast<float>(count));
    return count - 1 - std::min(from_end, count - 1);
}

// A larger terminal than needed is wired about one meter in four, and only where its needle
// still stands this many divisions from zero: a needle that hardly leaves zero teaches nothing.
constexpr float kLargerTerminalShare = 0.25f;
constexpr double kLargerTerminalLeast = 3;
// Nor does a needle a hair off zero on the smallest terminal, which can hold any small quantity.
constexpr int kLeastDivisions = 2;

// Tenths of a division from zero to where the needle stands.
Quanta tenths_of(Quanta quantity, Quanta division) {
    return (quantity * 10 + division / 2) / division;
}

// The needle stands exactly on a tick, or exactly on a tenth between two, so that the key's
// reading is the needle's and not a rounding of it.
Quanta placed(const Instrument& instrument, Quanta quantity, int range_no, bool on_ticks,
              float tenth_draw) {
    const Quanta division = reading::division_quanta(instrument, range_no);
    const Quanta last = instrument.divisions;
    if (on_ticks) {
        const Quanta ticks =
            std::clamp<Quanta>((quantity + division / 2) / division, kLeastDivisions, last);
        return ticks * division;
    }
    Quanta tenths =
        std::clamp<Quanta>(tenths_of(quantity, division), kLeastDivisions * 10 + 1, last * 10 - 1);
    if (tenths % 10 == 0) {
        const Quanta tick = std::min(tenths / 10, last - 1);
        tenths = tick * 10 + 1 + static_cast<Quanta>(tenth_draw * 9);
    }
    return tenths * division / 10;
}

// --- The page ---

constexpr int kResolution = 600;  // dots per inch of the page's coordinates
constexpr double kMargin = 12;    // mm
constexpr double kGridTop = 39;
constexpr double kGridBottom = 282;
constexpr double kFooterTop = 285;
constexpr double kAnswerBand = 12.5;  // under each meter: the answer box and its unit
constexpr double kAnswerBoxWidth = 32;
constexpr double kAnswerBoxHeight = 10;
// What the meter covers in its own units, the leads above it included.
constexpr QRectF kMeterArea = meter::kTextbookArea;
// A meter alone on a sheet needs no more than this (mm per unit of the meter).
constexpr double kLargestScale = 0.25;
// The meter's texts are read off paper at arm's length: a little larger, in the same places.
constexpr double kPaperText = 1.2;

constexpr double mm(double length) { return length * kResolution / 25.4; }

QFont page_font(double points, bool bold = false) {
    QFont font = controls::font({points, bold});
    font.setPointSizeF(points);  // on paper, points rather than the window's pixels
    return font;
}

const QString kTitle = u"電圧計・電流計の読み方　練習プリント"_qs;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

struct Grid {
    int columns;
    int rows;
};

Grid grid(int meters) {
    if (meters <= 1) return {1, 1};
    if (meters <= 2) return {1, 2};
    if (meters <= 4) return {2, 2};
    if (meters <= 6) return {2, 3};
    if (meters <= 9) return {3, 3};
    return {3, 4};
}

QString number(int n) { return u"（%1）"_qs.arg(n); }

// What a sheet's footer tells a teacher: how to print the same sheet again.
QString footer(const Options& options, int page) {
    QString again = u"--worksheet ファイル名 --instrument %1 --meters %2 --seed %3"_qs
                        .arg(instruments_name(options.instruments))
                        .arg(options.meters)
                        .arg(options.seed);
    if (options.on_ticks) again += u" --on-ticks"_qs;
    return u"シード %1　同じプリントを作るには：voltmeter-trainer %2　　%3 / 2"_qs.arg(options.seed)
        .arg(again)
        .arg(page);
}

void draw_footer(QPainter& painter, const Options& options, int page) {
    painter.setFont(page_font(8));
    painter.drawText(QRectF(mm(kMargin), mm(kFooterTop), mm(210 - 2 * kMargin), mm(6)),
                     Qt::AlignLeft | Qt::AlignVCenter, footer(options, page));
}

void draw_heading(QPainter& painter, const Options& options) {
    painter.setFont(page_font(17, true));
    painter.drawText(QRectF(mm(kMargin), mm(kMargin), mm(210 - 2 * kMargin), mm(10)),
                     Qt::AlignLeft | Qt::AlignVCenter, kTitle);

    // 組・番 and 名前, each a label and a box to write in, on the right of the next line.
    painter.setFont(page_font(12));
    painter.setPen(QPen(Qt::black, mm(0.3)));
    const double top = mm(kMargin + 11);
    const double height = mm(9);
    double x = mm(210 - kMargin);
    const auto field = [&](const QString& label, double width) {
        x -= mm(width);
        painter.drawRect(QRectF(x, top, mm(width), height));
        x -= mm(14);
        painter.drawText(QRectF(x, top, mm(13), height), Qt::AlignRight | Qt::AlignVCenter, label);
        x -= mm(6);
    };
    field(u"名前"_qs, 70);
    field(u"組・番"_qs, 36);

    painter.setFont(page_font(10));
    const QString task =
        options.on_ticks
            ? u"線のつないである－端子（□で囲んだ端子）で針を読み、答えを□に書きましょう。"_qs
            : u"線のつないである－端子（□で囲んだ端子）で針を読み、1目盛りの10分の1まで"
              u"答えを□に書きましょう。"_qs;
    painter.drawText(QRectF(mm(kMargin), mm(kMargin + 20.5), mm(210 - 2 * kMargin), mm(5.5)),
                     Qt::AlignLeft | Qt::AlignVCenter, task);
}

// The meter in its own pixels, as the window draws it, with the window's captions as text.
void draw_meter(QPainter& painter, const Question& q) {
    const Instrument& instrument = *q.instrument;
    meter::MeterScene scene;
    scene.instrument = &instrument;
    scene.needle = reading::needle_position(
        instrument, reading::deflection(instrument, q.quantity, q.range_no));
    scene.looks.fill(meter::TerminalLook::Plain);
    scene.looks[static_cast<std::size_t>(instrument.range(q.range_no).terminal)] =
        meter::TerminalLook::Connected;
    scene.frame_connected = true;
    scene.text_scale = kPaperText;
    meter::paint_meter(painter, scene, meter::kLightMeter);
}

QRectF cell(const Grid& g, int index) {
    const double width = mm(210 - 2 * kMargin) / g.columns;
    const double height = mm(kGridBottom - kGridTop) / g.rows;
    return {mm(kMargin) + (index % g.columns) * width, mm(kGridTop) + (index / g.columns) * height,
            width, height};
}

// From the meter's pixels to the page's dots: as large as the cell allows over its answer band,
// centred across it.
QTransform placement(const QRectF& cell) {
    const double room_w = cell.width() - mm(4);
    const double room_h = cell.height() - mm(kAnswerBand) - mm(1);
    const double scale =
        std::min({room_w / kMeterArea.width(), room_h / kMeterArea.height(), mm(kLargestScale)});
    const QSizeF size = kMeterArea.size() * scale;
    const QPointF at(cell.center().x() - size.width() / 2,
                     cell.top() + (room_h - size.height()) / 2);
    return QTransform::fromTranslate(-kMeterArea.left(), -kMeterArea.top()) *
           QTransform::fromScale(scale, scale) * QTransform::fromTranslate(at.x(), at.y());
}

void draw_cell(QPainter& painter, const QRectF& cell, int n, const Question& q) {
    painter.setPen(Qt::black);
    painter.setFont(page_font(12, true));
    painter.drawText(QRectF(cell.left(), cell.top(), mm(14), mm(6)),
                     Qt::AlignLeft | Qt::AlignVCenter, number(n));

    const QTransform meter_to_page = placement(cell);
    painter.save();
    painter.setTransform(meter_to_page, true);
    draw_meter(painter, q);
    painter.restore();

    // The answer box under the meter, and the unit the answer is given in after it.
    const meter::Range& range = q.instrument->range(q.range_no);
    const double top = meter_to_page.map(kMeterArea.bottomLeft()).y() + mm(2);
    const double left = cell.center().x() - mm(kAnswerBoxWidth + 10) / 2;
    painter.setPen(QPen(Qt::black, mm(0.35)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left, top, mm(kAnswerBoxWidth), mm(kAnswerBoxHeight)));
    painter.setFont(page_font(14));
    painter.drawText(QRectF(left + mm(kAnswerBoxWidth + 1.5), top, mm(12), mm(kAnswerBoxHeight)),
                     Qt::AlignLeft | Qt::AlignVCenter, text(meter::unit_symbol(range.unit)));
}

void draw_meters(QPainter& painter, const Options& options, const std::vector<Question>& qs) {
    const Grid g = grid(options.meters);
    for (std::size_t i = 0; i < qs.size(); ++i) {
        const int index = static_cast<int>(i);
        draw_cell(painter, cell(g, index), index + 1, qs[i]);
    }
}

void draw_key(QPainter& painter, const std::vector<Question>& qs) {
    painter.setPen(Qt::black);
    painter.setFont(page_font(17, true));
    painter.drawText(QRectF(mm(kMargin), mm(kMargin), mm(100), mm(10)),
                     Qt::AlignLeft | Qt::AlignVCenter, u"答え"_qs);
    constexpr double kLine = 15;
    for (std::size_t i = 0; i < qs.size(); ++i) {
        const Question& q = qs[i];
        const Instrument& instrument = *q.instrument;
        const auto worked = reading::work_reading(instrument, q.quantity, q.range_no);
        const double top = mm(kMargin + 16 + kLine * static_cast<double>(i));
        painter.setFont(page_font(13, true));
        painter.drawText(QRectF(mm(kMargin), top, mm(16), mm(7)), Qt::AlignLeft | Qt::AlignVCenter,
                         number(static_cast<int>(i) + 1));
        painter.drawText(QRectF(mm(kMargin + 17), top, mm(35), mm(7)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         reading::format_with_unit(instrument, worked.reading, q.range_no));
        painter.setFont(page_font(11));
        painter.drawText(QRectF(mm(kMargin + 52), top, mm(130), mm(7)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         u"%1の%2の－端子で読む"_qs.arg(
                             text(instrument.name), text(instrument.range(q.range_no).caption)));
        // How it is read, for the teacher going through it with the class.
        painter.setFont(page_font(8.5));
        painter.drawText(QRectF(mm(kMargin + 17), top + mm(7), mm(170), mm(6)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         worked.lines[1] + u"　"_qs + worked.lines[2] + u"　"_qs + worked.lines[3]);
    }
}

// Qt writes the moment of writing into the file's information and its XMP metadata; the sheet
// says nothing of when it was made, so that the same options give the same bytes. The date is
// blanked in place with spaces, which keeps the cross-reference table's offsets right.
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
QByteArray xmp_metadata() {
    return (u"<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
            u"<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
            u"<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
            u"<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
            u"<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
            u"</rdf:Description>\n"
            u"</rdf:RDF>\n"
            u"</x:xmpmeta>\n"
            u"<?xpacket end='w'?>"_qs)
        .arg(kTitle)
        .toUtf8();
}

}  // namespace

std::vector<Question> questions(const Options& options) {
    platform::SeededRandom random(options.seed);
    std::vector<Question> qs;
    const int meters = std::clamp(options.meters, 1, kMaxMeters);
    // Several instruments take turns, from one the seed chooses, so that each is on any sheet of
    // as many meters.
    const std::size_t first = first_turn(random.next(), options.instruments.size());
    for (int i = 0; i < meters; ++i) {
        const Instrument& instrument =
            *options
                 .instruments[(first + static_cast<std::size_t>(i)) % options.instruments.size()];
        const Quanta drawn = reading::draw_quantity(instrument, random);
        // Every draw is made whatever it decides, so that one meter's choice never shifts the
        // next meter's numbers.
        const float larger_draw = random.next();
        const float tenth_draw = random.next();
        int range_no = reading::best_terminal(instrument, drawn);
        if (larger_draw < kLargerTerminalShare && range_no > 1 &&
            reading::deflection(instrument, drawn, range_no - 1).divisions >=
                kLargerTerminalLeast) {
            --range_no;
        }
        qs.push_back({&instrument,
                      placed(instrument, drawn, range_no, options.on_ticks, tenth_draw), range_no});
    }
    return qs;
}

QTransform meter_on_page(int meters, int index) {
    const double to_mm = 25.4 / kResolution;
    return placement(cell(grid(meters), index)) * QTransform::fromScale(to_mm, to_mm);
}

std::optional<Instruments> parse_instruments(const QString& text) {
    if (text == kMixed) return every_instrument();
    if (const Instrument* instrument = meter::instrument_named(text))
        return Instruments{instrument};
    return std::nullopt;
}

QString instruments_name(const Instruments& instruments) {
    if (instruments.size() == 1) return QString::fromLatin1(instruments.front()->option_name);
    return kMixed;
}

QString instruments_names() { return (meter::option_names() << kMixed).join(u'・'); }

QByteArray pdf(const Options& options) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        writer.setResolution(kResolution);
        writer.setTitle(kTitle);
        writer.setCreator(u"電圧計の読み方"_qs);
        writer.setDocumentXmpMetadata(xmp_metadata());
        QPainter painter(&writer);
        const std::vector<Question> qs = questions(options);
        draw_heading(painter, options);
        draw_meters(painter, options, qs);
        draw_footer(painter, options, 1);
        writer.newPage();
        draw_key(painter, qs);
        draw_footer(painter, options, 2);
    }
    QByteArray bytes = buffer.data();
    blank_creation_date(bytes);
    return bytes;
}

bool write_pdf(const Options& options, QIODevice& device) {
    const QByteArray bytes = pdf(options);
    return device.write(bytes) == bytes.size();
}

// Any 32-bit seed given is taken too.
std::uint32_t chosen_seed() {
    constexpr std::uint32_t kChosenSeeds = 1000000;
    return std::random_device{}() % kChosenSeeds;
}

QString save(const Options& options, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write_pdf(options, file) || !file.commit()) {
        return u"プリントを「%1」に書けませんでした（%2）。"_qs.arg(path, file.errorString());
    }
    return {};
}

}  // namespace worksheet
