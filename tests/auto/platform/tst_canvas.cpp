#include <QBuffer>
#include <QPdfWriter>
#include <QPicture>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "meter/dial.h"
#include "meter/free_needle.h"
#include "meter/geometry.h"
#include "meter/palette.h"
#include "platform/form.h"
#include "platform/painter_canvas.h"
#include "quiz/quiz_layout.h"
#include "test_runtime.h"

// The meter drawn through a QPainter on any device: the same pixels as on the window's surface,
// vector paths on a page, and a needle that stays where nothing can flip pixels.
class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void same_pixels_as_the_window_data();
    void same_pixels_as_the_window();
    void pdf_holds_only_paths();
    void needle_drawn_twice_data();
    void needle_drawn_twice();
    void pen_width_on_a_scaled_device_data();
    void pen_width_on_a_scaled_device();
};

namespace {

const QSize kSize = quiz::QuizLayout::kClientSize;
const QPointF kPivot(meter::kPivotX, meter::kPivotY);
constexpr int kQuizPosition = 9;

// Every kind of figure the quiz's meter has, in both modes: lit ticks, the body, and both
// needles in XOR over the scale.
void draw_meter(platform::Canvas& canvas) {
    const int lit[] = {25, 20, 5};  // divisions from zero: positions 6, 11 and 26
    meter::draw_scale(canvas, meter::kVoltmeter, kPivot, meter::kNeedleLength, lit);
    meter::draw_body(canvas);
    meter::FreeNeedle(canvas, kPivot, meter::kNeedleLength).place(kQuizPosition);
    meter::FreeNeedle(canvas, kPivot, meter::kNeedleLength).place(21.4);
}

QImage black_image(QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

struct FigureCount : platform::Canvas {
    int figures = 0;
    void drawFigure(const platform::Figure&) override { ++figures; }
};

// The page's content stream, inflated: Qt's PDF engine always compresses it.
QByteArray page_content(const QByteArray& pdf) {
    const QRegularExpression contents(u"/Contents (\\d+) 0 R"_qs);
    const QRegularExpressionMatch ref = contents.match(QString::fromLatin1(pdf));
    if (!ref.hasMatch()) return {};
    const qsizetype object = pdf.indexOf("\n" + ref.captured(1).toLatin1() + " 0 obj");
    const qsizetype begin = pdf.indexOf("stream\n", object) + 7;
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (object < 0 || begin < 7 || end < 0) return {};
    // qUncompress wants the inflated length in front; a guess too small only costs it a retry.
    QByteArray zlib("\x00\x10\x00\x00", 4);
    zlib += pdf.mid(begin, end - begin);
    return qUncompress(zlib);
}

// An operator of a content stream with the operand just before it (numbers, names, arrays).
struct Operation {
    QString op;
    QString last_operand;
};

QList<Operation> operations(const QByteArray& content) {
    QList<Operation> ops;
    const QRegularExpression op(u"^[A-Za-z][A-Za-z*]*$"_qs);
    QString operand;
    for (const QString& token :
         QString::fromLatin1(content).split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts)) {
        if (op.match(token).hasMatch()) {
            ops.append({token, operand});
        } else {
            operand = token;
        }
    }
    return ops;
}

}  // namespace

void TestCanvas::same_pixels_as_the_window_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("painter_offset");
    QTest::addColumn<bool>("painter_left_otherwise");

    QTest::newRow("at the corner, as the quiz draws") << QPoint() << QPoint() << false;
    QTest::newRow("lower down, as the practice draws") << QPoint(0, 60) << QPoint() << false;
    QTest::newRow("moved by the painter instead of the origin")
        << QPoint() << QPoint(30, 60) << false;
    QTest::newRow("by both") << QPoint(0, 60) << QPoint(30, 0) << false;
    QTest::newRow("painter left antialiased, filling, in XOR") << QPoint(0, 60) << QPoint() << true;
}

// The window's figures and a canvas's are the same figures, so each pixel agrees, XOR included.
void TestCanvas::same_pixels_as_the_window() {
    QFETCH(QPoint, origin);
    QFETCH(QPoint, painter_offset);
    QFETCH(bool, painter_left_otherwise);

    TestRuntime rt;
    platform::Form form(rt, QString(), kSize, platform::Frame::Fixed);
    const qreal ratio = form.surface().devicePixelRatio();
    form.setDrawOrigin(origin + painter_offset);
    draw_meter(form);
    QVERIFY(form.surface() != black_image(kSize, ratio));

    QImage image = black_image(kSize, ratio);
    QPainter painter(&image);
    painter.translate(painter_offset);
    if (painter_left_otherwise) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::red);
        painter.setPen(QPen(Qt::green, 5));
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    platform::PainterCanvas canvas(painter);
    canvas.setDrawOrigin(origin);
    draw_meter(canvas);
    painter.end();

    QCOMPARE(image, form.surface());
}

// A page of the meter is lines, rectangles and ellipses as paths, one painted path a figure:
// nothing of it was drawn as an image and pasted in.
void TestCanvas::pdf_holds_only_paths() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        QPainter painter(&pdf);
        platform::PainterCanvas canvas(painter);
        canvas.setPenWidth(2);
        draw_meter(canvas);
    }
    const QByteArray pdf = buffer.data();
    QVERIFY(!pdf.contains("/Subtype /Image"));

    const QList<Operation> ops = operations(page_content(pdf));
    const QSet<QString> paths = {u"m"_qs, u"l"_qs, u"c"_qs, u"h"_qs, u"re"_qs};
    const QSet<QString> paints = {u"S"_qs, u"f"_qs, u"f*"_qs, u"B"_qs, u"B*"_qs};
    const QSet<QString> state = {u"cm"_qs, u"J"_qs,  u"j"_qs,  u"d"_qs,  u"M"_qs,   u"gs"_qs,
                                 u"cs"_qs, u"CS"_qs, u"rg"_qs, u"RG"_qs, u"scn"_qs, u"SCN"_qs};
    // The pen's width set for print, in the page's units, is the width of every painted path.
    QList<QString> widths = {u"1"_qs};
    int painted = 0;
    for (const Operation& o : ops) {
        if (o.op == u"q"_qs) {
            widths.append(widths.last());
        } else if (o.op == u"Q"_qs) {
            widths.removeLast();
        } else if (o.op == u"w"_qs) {
            widths.last() = o.last_operand;
        } else if (paints.contains(o.op)) {
            ++painted;
            QCOMPARE(widths.last(), u"2"_qs);
        } else if (!paths.contains(o.op) && !state.contains(o.op)) {
            QFAIL(qPrintable(u"not a path operator: "_qs + o.op));
        }
    }
    FigureCount count;
    draw_meter(count);
    QCOMPARE(painted, count.figures);
}

void TestCanvas::needle_drawn_twice_data() {
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("taken_away");

    QTest::newRow("on an image the second takes the first away") << false << true;
    QTest::newRow("in a picture both stay, even played back on an image") << true << false;
}

// A recorded picture keeps the figures; were it to keep XOR too, playing it back would flip the
// pixels twice and print no needle at all.
void TestCanvas::needle_drawn_twice() {
    QFETCH(bool, recorded);
    QFETCH(bool, taken_away);

    const auto needle = [](QPaintDevice& device, int times) {
        QPainter painter(&device);
        platform::PainterCanvas canvas(painter);
        for (int i = 0; i < times; ++i) {
            meter::FreeNeedle(canvas, kPivot, meter::kNeedleLength).place(kQuizPosition);
        }
    };
    const auto on_black = [](const std::function<void(QPaintDevice&)>& draw) {
        QImage image = black_image(kSize, 1);
        draw(image);
        return image;
    };
    const auto drawn = [&](int times) {
        return on_black([&](QPaintDevice& image) {
            if (!recorded) return needle(image, times);
            QPicture picture;
            needle(picture, times);
            QPainter(&image).drawPicture(0, 0, picture);
        });
    };

    const QImage once = drawn(1);
    QVERIFY(once != black_image(kSize, 1));
    QCOMPARE(drawn(2), taken_away ? black_image(kSize, 1) : once);
}

void TestCanvas::pen_width_on_a_scaled_device_data() {
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("cosmetic");
    QTest::addColumn<int>("pixels_across");

    QTest::newRow("one unit, as on the window, scales with the device") << 1.0 << false << 3;
    QTest::newRow("a cosmetic pen stays one device pixel") << 1.0 << true << 1;
    QTest::newRow("a width set for print") << 2.0 << false << 6;
}

// A lead drawn at three times the scale, as a page of higher resolution draws it.
void TestCanvas::pen_width_on_a_scaled_device() {
    QFETCH(qreal, width);
    QFETCH(bool, cosmetic);
    QFETCH(int, pixels_across);

    constexpr int kScale = 3;
    QImage image = black_image(QSize(40, 40) * kScale, 1);
    {
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        platform::PainterCanvas canvas(painter);
        canvas.setPenWidth(width);
        canvas.setCosmeticPen(cosmetic);
        canvas.line({20, 5}, {20, 35}, meter::kWhite);
    }
    int across = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 20 * kScale) == meter::kWhite.rgb()) ++across;
    }
    QCOMPARE(across, pixels_across);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
