#include "worksheet/worksheet.h"

#include <sys/stat.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <random>

#include "controls/ruby.h"
#include "meter/dial.h"
#include "meter/face.h"
#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "meter/textbook.h"
#include "platform/painter_canvas.h"
#include "platform/random_source.h"
#include "worksheet/page.h"
#include "worksheet/wiring_sheet.h"

namespace worksheet {
namespace {

using namespace page;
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
constexpr int kDrawsForANewQuestion = 100;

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

// The quanta at the full scale of terminal `range_no`.
Quanta full_scale(const Instrument& instrument, int range_no) {
    return reading::division_quanta(instrument, range_no) * instrument.divisions;
}

Question drawn_question(const Instrument& instrument, bool on_ticks,
                        platform::RandomSource& random) {
    const Quanta drawn = reading::draw_quantity(instrument, random);
    // Every draw is made whatever it decides, so that one meter's choice never shifts the next
    // meter's numbers.
    const float larger_draw = random.next();
    const float tenth_draw = random.next();
    const int best = reading::best_terminal(instrument, drawn);
    int range_no = best;
    if (larger_draw < kLargerTerminalShare && range_no > 1 &&
        reading::deflection(instrument, drawn, range_no - 1).divisions >= kLargerTerminalLeast) {
        --range_no;
    }
    Quanta quantity = placed(instrument, drawn, range_no, on_ticks, tenth_draw);
    // Put on the larger terminal's ticks, a needle can come to stand at the smaller terminal's
    // full scale or past it. Right at its end, which terminal is better has no clear answer;
    // past it, the larger terminal is the best after all. One division lower, the smaller
    // terminal is plainly better. A needle meant for its best terminal that lands on a smaller
    // terminal's full scale goes one division higher, so that its terminal stays the best.
    const Quanta division = reading::division_quanta(instrument, range_no);
    if (range_no != best && quantity >= full_scale(instrument, best)) {
        quantity -= division;
    } else if (range_no == best && reading::best_terminal(instrument, quantity) != best) {
        quantity += division;
    }
    return {&instrument, quantity, range_no};
}

bool same(const Question& a, const Question& b) {
    return a.instrument == b.instrument && a.quantity == b.quantity && a.range_no == b.range_no;
}

// --- The page ---

// The pupil's page: the title, the fields for who the pupil is, the instruction in up to two
// lines, then the meters down to the bottom margin; nothing under them is meant for the pupil.
constexpr double kTaskTop = 27.5;
constexpr double kTaskHeight = 9;
constexpr double kGridTop = 37;
constexpr double kGridBottom = kPageHeight - kTopAndBottom;
// Under each meter: the answer box, and the unit the answer is given in after it.
constexpr double kAnswerGap = 1.2;
constexpr double kAnswerBoxWidth = 30;
constexpr double kAnswerBoxHeight = 9;
constexpr double kAnswerBand = kAnswerGap + kAnswerBoxHeight + 0.3;
constexpr double kUnitWidth = 10;
// What the meter covers in its own units, the leads above it included: the sheet places it
// whole, whatever is drawn inside.
constexpr QRectF kMeterArea = meter::kTextbookArea;
// A meter alone on a sheet needs no more than this (mm per unit of the meter).
constexpr double kLargestScale = 0.25;
// The meter's texts are read off paper at arm's length: a little larger, in the same places.
constexpr double kPaperText = 1.2;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The key is read, copied and searched as text: its digits and letters are all of one width,
// 3V as 5A, where the meter's own captions print ３Ｖ.
// Only digits and letters: the textbook's －端子 keeps its own minus.
QString half_width(QString s) {
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if ((u >= u'０' && u <= u'９') || (u >= u'Ａ' && u <= u'Ｚ') || (u >= u'ａ' && u <= u'ｚ'))
            c = QChar(char16_t(u - u'０' + u'0'));
    }
    return s;
}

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

// What the key's footer tells a teacher: how to print the same sheet again.
QString footer(const Options& options) {
    QString again = u"--worksheet ファイル名 --instrument %1 --meters %2 --seed %3"_qs
                        .arg(instruments_name(options.instruments))
                        .arg(options.meters)
                        .arg(options.seed);
    if (options.on_ticks) again += u" --on-ticks"_qs;
    return u"シード %1　同じプリントを作るには：voltmeter-trainer %2"_qs.arg(options.seed)
        .arg(again);
}

void draw_heading(QPainter& painter, const Options& options) {
    painter.setPen(Qt::black);
    painter.setFont(page::font(17, true));
    painter.drawText(QRectF(mm(kMargin), mm(kTitleTop), mm(kTextWidth), mm(kTitleHeight)),
                     Qt::AlignLeft | Qt::AlignVCenter, title(options.instruments));
    draw_fields(painter);

    // On a tick the tenth is still written, as a 0: the key asks for 9.50V, not 9.5V.
    painter.setFont(page::font(10));
    const QString task =
        options.on_ticks
            ? u"導線をつないだ－端子（□で囲んだ端子）に合わせて針を読み、最小目盛りの10分の1まで"
              u"（目盛りの上なら、最後のけたは0）□に書きましょう。"_qs
            : u"導線をつないだ－端子（□で囲んだ端子）に合わせて針を読み、最小目盛りの10分の1まで"
              u"□に書きましょう。"_qs;
    painter.drawText(QRectF(mm(kMargin), mm(kTaskTop), mm(kTextWidth), mm(kTaskHeight)),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, task);
}

// The meter in its own pixels, as the window draws it, with the window's captions as text.
void draw_meter(QPainter& painter, const Question& q) {
    const Instrument& instrument = *q.instrument;
    meter::MeterScene scene;
    scene.instrument = &instrument;
    scene.needle = reading::needle_position(
        instrument, reading::deflection(instrument, q.quantity, q.range_no));
    scene.looks.fill(meter::TerminalLook::Plain);
    scene.looks[static_cast<std::size_t>(instrument.range(q.range_no).slot)] =
        meter::TerminalLook::Connected;
    scene.frame_connected = true;
    scene.text_scale = kPaperText;
    meter::paint_meter(painter, scene, meter::kLightMeter);
}

QRectF cell(const Grid& g, int index) {
    const double width = mm(kTextWidth) / g.columns;
    const double height = mm(kGridBottom - kGridTop) / g.rows;
    return {mm(kMargin) + (index % g.columns) * width, mm(kGridTop) + (index / g.columns) * height,
            width, height};
}

// From the meter's pixels to the page's dots: as large as the cell allows over its answer band,
// centred across it, at its top, so that a meter with room to spare has its answer box right
// under it and no gap over it. The cell's number stands in the corner the meter leaves empty
// above its body, beside the leads.
QTransform placement(const QRectF& cell) {
    const double room_w = cell.width() - mm(2);
    const double room_h = cell.height() - mm(kAnswerBand);
    const double scale =
        std::min({room_w / kMeterArea.width(), room_h / kMeterArea.height(), mm(kLargestScale)});
    const QSizeF size = kMeterArea.size() * scale;
    const QPointF at(cell.center().x() - size.width() / 2, cell.top());
    return QTransform::fromTranslate(-kMeterArea.left(), -kMeterArea.top()) *
           QTransform::fromScale(scale, scale) * QTransform::fromTranslate(at.x(), at.y());
}

void draw_cell(QPainter& painter, const QRectF& cell, int n, const Question& q) {
    const QTransform meter_to_page = placement(cell);
    painter.setPen(Qt::black);
    painter.setFont(page::font(12, true));
    const QPointF corner = meter_to_page.map(kMeterArea.topLeft());
    painter.drawText(
        QRectF(std::max(cell.left(), corner.x()), std::max(cell.top(), corner.y()), mm(14), mm(6)),
        Qt::AlignLeft | Qt::AlignVCenter, number(n));

    painter.save();
    painter.setTransform(meter_to_page, true);
    draw_meter(painter, q);
    painter.restore();

    const meter::Range& range = q.instrument->range(q.range_no);
    const double top = meter_to_page.map(kMeterArea.bottomLeft()).y() + mm(kAnswerGap);
    const double left = cell.center().x() - mm(kAnswerBoxWidth + kUnitWidth) / 2;
    painter.setPen(QPen(Qt::black, mm(0.35)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left, top, mm(kAnswerBoxWidth), mm(kAnswerBoxHeight)));
    painter.setFont(page::font(14));
    painter.drawText(
        QRectF(left + mm(kAnswerBoxWidth + 1.5), top, mm(kUnitWidth - 1.5), mm(kAnswerBoxHeight)),
        Qt::AlignLeft | Qt::AlignVCenter, text(meter::unit_symbol(range.unit)));
}

void draw_meters(QPainter& painter, const Options& options, const std::vector<Question>& qs) {
    const Grid g = grid(options.meters);
    for (std::size_t i = 0; i < qs.size(); ++i) {
        const int index = static_cast<int>(i);
        draw_cell(painter, cell(g, index), index + 1, qs[i]);
    }
}

// Wired to a larger terminal than the best: a smaller one would hold the needle too, and read it
// to a finer division.
bool on_a_larger_terminal(const Question& q) {
    return reading::best_terminal(*q.instrument, q.quantity) != q.range_no;
}

const QString kLargerMark = u"☆"_qs;

// The teacher's page: for each meter the reading a pupil should give, the readings that count as
// right, the terminal it is read on, and how it is worked out; a mark on the meters wired to a
// larger terminal than they need, which are worth a question to the class.
void draw_key(QPainter& painter, const Options& options, const std::vector<Question>& qs) {
    painter.setPen(Qt::black);
    painter.setFont(page::font(17, true));
    painter.drawText(QRectF(mm(kMargin), mm(kTitleTop), mm(kTextWidth), mm(kTitleHeight)),
                     Qt::AlignLeft | Qt::AlignVCenter, u"答え"_qs);
    double top = mm(kTitleTop + kTitleHeight + 2);
    if (std::any_of(qs.begin(), qs.end(), on_a_larger_terminal)) {
        painter.setFont(page::font(10));
        painter.drawText(QRectF(mm(kMargin), top, mm(kTextWidth), mm(6)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         kLargerMark +
                             u"　もっと小さい－端子でも読める問題です。どの端子がよいか聞いて"
                             u"みましょう。"_qs);
    }
    top += mm(8);
    constexpr double kLine = 15;
    constexpr double kReadingAt = 17;  // mm from the margin
    constexpr double kTerminalAt = 47;
    constexpr double kAcceptedAt = 110;
    constexpr double kMarkAt = 160;
    for (std::size_t i = 0; i < qs.size(); ++i) {
        const Question& q = qs[i];
        const Instrument& instrument = *q.instrument;
        const auto worked = reading::work_reading(instrument, q.quantity, q.range_no);
        const auto right = reading::accepted(instrument, q.quantity, q.range_no);
        const auto at = [&](double x, double width, double height = 7) {
            return QRectF(mm(kMargin + x), top, mm(width), mm(height));
        };
        constexpr auto kLeft = Qt::AlignLeft | Qt::AlignVCenter;
        painter.setFont(page::font(13, true));
        painter.drawText(at(0, kReadingAt), kLeft, number(static_cast<int>(i) + 1));
        painter.drawText(at(kReadingAt, kTerminalAt - kReadingAt), kLeft,
                         reading::format_with_unit(instrument, worked.reading, q.range_no));
        painter.setFont(page::font(11));
        painter.drawText(
            at(kTerminalAt, kAcceptedAt - kTerminalAt), kLeft,
            half_width(u"%1の%2の－端子で読む"_qs.arg(
                text(instrument.name), reading::terminal_caption(instrument, q.range_no))));
        painter.drawText(at(kAcceptedAt, kMarkAt - kAcceptedAt), kLeft,
                         u"正解の範囲 %1〜%2"_qs.arg(
                             reading::format_reading(instrument, right.low, q.range_no),
                             reading::format_with_unit(instrument, right.high, q.range_no)));
        if (on_a_larger_terminal(q)) {
            painter.setFont(page::font(13, true));
            painter.drawText(at(kMarkAt, kTextWidth - kMarkAt), kLeft, kLargerMark);
        }
        // How it is read, for the teacher going through it with the class.
        painter.setFont(page::font(8.5));
        painter.drawText(
            QRectF(mm(kMargin + kReadingAt), top + mm(7), mm(kTextWidth - kReadingAt), mm(6)),
            kLeft,
            half_width(ruby::plain(worked.lines[1] + u"　"_qs + worked.lines[2] + u"　"_qs +
                                   worked.lines[3])));
        top += mm(kLine);
    }
    page::draw_footer(painter, footer(options));
}

// --- Saving ---

// What stands at a path, when it is not a file a sheet may be written over: a folder, a device
// (as /dev/null), a pipe or a socket.
QString kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return u"フォルダな"_qs;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return u"装置（デバイス）のファイルな"_qs;
    if (S_ISFIFO(mode)) return u"名前付きパイプな"_qs;
    if (S_ISSOCK(mode)) return u"ソケットな"_qs;
    return u"ふつうのファイルではない"_qs;
}

// Why a file could not be written, in Japanese: QFile's errorString() is the system's English.
// The errno the failing call left says it best; without one, what failed.
QString failure_reason(int error_number, QFileDevice::FileError error) {
    switch (error_number) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return u"ディスクがいっぱいで、空きがありません"_qs;
        case EACCES:
        case EPERM:
            return u"そこにファイルを書く許可がありません"_qs;
        case EROFS:
            return u"読み出し専用の場所なので、書きこめません"_qs;
        case ENOENT:
            return u"そのフォルダがありません"_qs;
        case ENOTDIR:
            return u"途中の名前がフォルダではありません"_qs;
        case EISDIR:
            return u"フォルダなので、ファイルとして書けません"_qs;
        case ENAMETOOLONG:
            return u"名前が長すぎます"_qs;
        case ELOOP:
            return u"シンボリックリンクが循環しています"_qs;
        case EFBIG:
            return u"ファイルが大きすぎます"_qs;
        case EIO:
            return u"ディスクの読み書きでエラーが起きました"_qs;
        case EMFILE:
        case ENFILE:
            return u"開いているファイルが多すぎます"_qs;
        case EBUSY:
        case ETXTBSY:
            return u"ほかのプログラムが使っています"_qs;
        default:
            break;
    }
    QString reason;
    switch (error) {
        case QFileDevice::OpenError:
            reason = u"ファイルを作れませんでした"_qs;
            break;
        case QFileDevice::RenameError:
            reason = u"書いた一時ファイルを、その名前に置きかえられませんでした"_qs;
            break;
        default:
            reason = u"書きこみが途中で止まりました"_qs;
            break;
    }
    if (error_number != 0) reason += u"。システムのエラー番号 %1"_qs.arg(error_number);
    return reason;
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
        // A question the sheet already asks is drawn again: the next draw of the seed's numbers,
        // so the sheet is still the seed's. A few draws are plenty; the bound only keeps a
        // sheet of few possible questions from drawing for ever.
        Question q;
        for (int attempt = 0; attempt < kDrawsForANewQuestion; ++attempt) {
            q = drawn_question(instrument, options.on_ticks, random);
            if (std::none_of(qs.begin(), qs.end(),
                             [&q](const Question& other) { return same(q, other); }))
                break;
        }
        qs.push_back(q);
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

QString title(const Instruments& instruments) {
    QStringList names;
    for (const Instrument* instrument : instruments) names << text(instrument->name);
    return u"%1の読み方　練習プリント"_qs.arg(names.join(u'・'));
}

QString instruments_names() { return (meter::option_names() << kMixed).join(u'・'); }

QByteArray pdf(const Options& options) {
    if (options.connect) return wiring_pdf(options);
    page::Writer writer(title(options.instruments));
    {
        QPainter painter(&writer.pdf());
        const std::vector<Question> qs = questions(options);
        draw_heading(painter, options);
        draw_meters(painter, options, qs);
        writer.pdf().newPage();
        draw_key(painter, options, qs);
    }
    return writer.bytes();
}

// Any 32-bit seed given is taken too.
std::uint32_t chosen_seed() {
    constexpr std::uint32_t kChosenSeeds = 1000000;
    return std::random_device{}() % kChosenSeeds;
}

QString refused_path(const QString& path) {
    if (path.isEmpty()) return u"プリントを書くファイルの名前がありません。"_qs;
    const QByteArray name = QFile::encodeName(path);
    struct stat link {};
    // Nothing there yet, or a place the open will name the trouble of.
    if (::lstat(name.constData(), &link) != 0) return {};
    QString what;
    if (S_ISLNK(link.st_mode)) {
        struct stat target {};
        if (::stat(name.constData(), &target) == 0) {
            if (!S_ISREG(target.st_mode)) {
                what = u"シンボリックリンクで、その先が%1"_qs.arg(kind_of(target.st_mode));
            }
        } else if (errno == ELOOP) {
            what = u"シンボリックリンクで、リンクが循環している"_qs;
        }
        // Pointing where nothing stands yet, the link is followed, and a new file made there.
    } else if (!S_ISREG(link.st_mode)) {
        what = kind_of(link.st_mode);
    }
    if (what.isEmpty()) return {};
    return u"「%1」は%2ので、プリントを書きませんでした。ふつうのファイルか、"
           u"まだないファイルの名前を指定してください。"_qs.arg(path, what);
}

QString save(const Options& options, const QString& path) {
    if (QString refused = refused_path(path); !refused.isEmpty()) return refused;
    const QByteArray bytes = pdf(options);
    QSaveFile file(path);
    // The system's own reason is in errno only until the next call: it is taken at once.
    const auto failed = [&path](int error_number, QFileDevice::FileError error) {
        return u"プリントを「%1」に書けませんでした（%2）。"_qs.arg(
            path, failure_reason(error_number, error));
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return failed(errno, file.error());
    errno = 0;
    // A short write is no error to QSaveFile, which would commit the part it took.
    if (file.write(bytes) != bytes.size()) return failed(errno, QFileDevice::WriteError);
    errno = 0;
    if (!file.commit()) return failed(errno, file.error());
    return {};
}

}  // namespace worksheet
