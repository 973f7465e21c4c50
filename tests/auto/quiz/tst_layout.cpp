#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtEndian>
#include <cmath>

#include "quiz/menu_layout.h"
#include "quiz/quiz_layout.h"
#include "test_runtime.h"

// Both windows as a pupil sees them: grabbed to an image and checked against their layouts, for a
// few controls that stand for the rest, and walked with the Tab key.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void menu_window();
    void menu_photograph_fills_its_frame();
    void built_in_photograph_is_an_uncompressed_24_bit_bmp();
    void quiz_window_colours_data();
    void quiz_window_colours();
    void transparent_label_shows_drawing_opaque_label_hides_it();
    void spaced_captions_fit_their_bands();
    void every_caption_shows_whole_data();
    void every_caption_shows_whole();
    void line_is_five_pixels_thick_data();
    void line_is_five_pixels_thick();
    void disabled_text_box_takes_no_focus_and_no_typing();
    void resizing_grows_the_layout_as_a_whole();
    void zoom_keys_reach_past_the_entry_box();
    void windows_centred_when_first_shown();
    void tab_order_data();
    void tab_order();
    void every_control_has_an_accessible_name();

private:
    struct Glyph {
        QChar c;
        double left, right;  // in the coordinates of the control's window
    };
    // Where the characters of a label's or button's caption stand, each as wide as its advance
    // in the control's font, the caption placed by the control's alignment within `band`. A
    // label with markup (its narrowed ideographic spaces) is laid out from that markup.
    static QList<Glyph> caption(const QWidget& control, QRect& band);

    static QImage shot(QWidget& window) {
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static int count_colour(const QImage& image, QRect rect, QRgb colour) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) n += image.pixel(x, y) == colour;
        }
        return n;
    }
};

void TestLayout::menu_window() {
    TestRuntime rt;
    quiz::MenuLayout menu(rt);
    QCOMPARE(menu.windowTitle(), u"電圧計メニュー"_qs);
    QCOMPARE(menu.minimumSize(), QSize(794, 575));
    QCOMPARE(menu.maximumSize(), QSize(794, 575));  // the pupil cannot resize it

    auto* title = menu.findChild<QLabel*>(u"Label1"_qs);
    QCOMPARE(title->geometry(), QRect(48, 32, 377, 57));
    QCOMPARE(title->font().pixelSize(), 48);
    QVERIFY(title->font().bold());
    QCOMPARE(QFontInfo(title->font()).family(), u"IPAPGothic"_qs);
    auto* quit = menu.findChild<QPushButton*>(u"Command4"_qs);
    QCOMPARE(quit->geometry(), QRect(544, 408, 185, 65));
    QCOMPARE(quit->font().pixelSize(), 32);
    QVERIFY(!quit->font().bold());

    const QImage image = shot(menu);
    QCOMPARE(image.pixel(49, 33), qRgb(0, 0, 255));  // the title's band
    QCOMPARE(image.pixel(47, 31), qRgb(0, 0, 0));    // the window around it
    QVERIFY(count_colour(image, title->geometry(), qRgb(255, 255, 0)) > 1000);
    const QColor face = image.pixelColor(548, 180);  // 15 V button, inside its edge
    QVERIFY2(face.red() > 200 && face.green() > 200 && face.blue() < 130, qPrintable(face.name()));
    QCOMPARE(image.pixel(540, 180), qRgb(0, 0, 0));
}

void TestLayout::menu_photograph_fills_its_frame() {
    TestRuntime rt;
    quiz::MenuLayout menu(rt);
    const QImage photo(u":/quiz/meter_photo.bmp"_qs);
    const QImage image = shot(menu);
    // 104, 112 is the picture box; its frame is 2 px wide on every side.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(276, 0), QPoint(0, 380), QPoint(276, 380), QPoint(138, 190)}) {
        QCOMPARE(image.pixel(QPoint(106, 114) + p), photo.pixel(p) | 0xFF000000);
    }
    const QRgb frame = image.pixel(104, 200);
    QVERIFY(frame != photo.pixel(0, 86));
}

void TestLayout::built_in_photograph_is_an_uncompressed_24_bit_bmp() {
    QFile file(u":/quiz/meter_photo.bmp"_qs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bmp = file.readAll();
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bmp.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bmp.constData() + at); };
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(bmp.constData() + at); };
    QCOMPARE(bmp.size(), 317046);
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(u32(2), 317046u);  // file size
    QCOMPARE(u32(10), 54u);     // pixels right after both headers
    QCOMPARE(u32(14), 40u);     // information header
    QCOMPARE(i32(18), 277);
    QCOMPARE(i32(22), 381);  // positive: rows stored bottom-up
    QCOMPARE(u16(26), 1);
    QCOMPARE(u16(28), 24);
    QCOMPARE(u32(30), 0u);  // uncompressed
    QCOMPARE(54 + 832 * 381, 317046);
}

void TestLayout::quiz_window_colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("text");

    // A point well inside each control shows its background; its characters show its text colour.
    QTest::newRow("disabled question, blue on yellow")
        << "Text5" << QRect(392, 56, 393, 33) << qRgb(255, 255, 0) << qRgb(0, 0, 0xC0);
    QTest::newRow("heading") << "Label11" << QRect(432, 8, 241, 41) << qRgb(0, 0, 0xC0)
                             << qRgb(255, 255, 0);
    QTest::newRow("score frame words")
        << "Label7" << QRect(600, 96, 185, 33) << qRgb(0, 0, 0) << qRgb(0xC0, 255, 255);
    QTest::newRow("record caption")
        << "Label8" << QRect(8, 504, 89, 25) << qRgb(0, 0, 0) << qRgb(255, 255, 0);
    QTest::newRow("disabled question number, standard colours")
        << "Text3_0" << QRect(96, 496, 33, 33) << qRgb(255, 255, 255) << qRgb(0, 0, 0);
    QTest::newRow("frameless scale number")
        << "Text2_4" << QRect(192, 104, 17, 19) << qRgb(0, 0, 0) << qRgb(255, 255, 255);
    QTest::newRow("unit letter") << "Text1" << QRect(184, 160, 25, 33) << qRgb(0, 0, 0)
                                 << qRgb(255, 255, 255);
}

void TestLayout::quiz_window_colours() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QRgb, background);
    QFETCH(QRgb, text);
    TestRuntime rt;
    quiz::QuizLayout form(rt);
    QWidget* control = form.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
    const QImage image = shot(form);
    const QRect inside = rect.adjusted(3, 3, -3, -3);
    QVERIFY2(count_colour(image, inside, background) > inside.width() * inside.height() / 3,
             "background");
    QVERIFY2(count_colour(image, inside, text) > 5, "characters");
}

void TestLayout::transparent_label_shows_drawing_opaque_label_hides_it() {
    TestRuntime rt;
    quiz::QuizLayout form(rt);
    const QColor mark(0x12, 0x34, 0x56);
    // Across the bottom of 電圧計 (144, 328, 113, 41), below its characters, and through the
    // empty feedback label (536, 256, 249, 33), which paints its own black.
    form.line({140, 367}, {260, 367}, mark);
    form.line({530, 270}, {790, 270}, mark);
    const QImage image = shot(form);
    QCOMPARE(image.pixelColor(150, 367), mark);
    QCOMPARE(image.pixelColor(530, 270), mark);
    QCOMPARE(image.pixel(600, 270), qRgb(0, 0, 0));
    QVERIFY(!form.findChild<QLabel*>(u"Label5"_qs)->isHidden());
    QCOMPARE(count_colour(image, QRect(536, 256, 249, 33), qRgb(0, 0, 0)), 249 * 33);
}

// The last character of a spaced-out caption stays inside its band, clear of the box over it.
void TestLayout::spaced_captions_fit_their_bands() {
    TestRuntime rt;
    quiz::QuizLayout form(rt);
    const QImage image = shot(form);
    // 点 after the score box (which ends at x 744), within the label's band (to x 784)
    QVERIFY(count_colour(image, QRect(746, 96, 39, 33), qRgb(0xC0, 255, 255)) > 20);
    // 誤 at the right end of its band, left of the mark boxes (from x 96)
    QVERIFY(count_colour(image, QRect(70, 536, 26, 25), qRgb(255, 255, 0)) > 20);
    // Ｖ right of the answer box (which ends at x 568)
    QVERIFY(count_colour(image, QRect(570, 208, 55, 41), qRgb(255, 255, 255)) > 20);
}

QList<TestLayout::Glyph> TestLayout::caption(const QWidget& control, QRect& band) {
    QString text;
    QList<double> edges;  // edges[i] and edges[i + 1] bound character i, from the caption's start
    Qt::Alignment align = Qt::AlignHCenter;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        band = label->contentsRect().translated(label->pos());
        align = label->alignment();
        if (label->textFormat() == Qt::RichText) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(label->font());
            doc.setHtml(label->text());
            doc.documentLayout()->documentSize();  // lays it out
            const QTextBlock block = doc.firstBlock();
            const QTextLine line = block.layout()->lineAt(0);
            text = block.text();
            for (int i = 0; i <= text.size(); ++i) edges << line.cursorToX(i);
        } else {
            text = label->text();
        }
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        band = button->style()
                   ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                   .translated(button->pos());
        text = button->text();
    }
    if (text.isEmpty()) return {};
    if (edges.isEmpty()) {
        const QFontMetricsF metrics(control.font());
        for (int i = 0; i <= text.size(); ++i) edges << metrics.horizontalAdvance(text.left(i));
    }
    // The rows the text stands on: a control in front of the band's edge but clear of them, as
    // touching controls are at a scale that grows their overlap and not the style's margins,
    // hides nothing.
    const int line = QFontMetrics(control.font()).height();
    if (align & Qt::AlignTop) {
        band.setHeight(std::min(band.height(), line));
    } else if (line < band.height()) {
        band = QRect(band.left(), band.center().y() - line / 2, band.width(), line);
    }
    const double width = edges.last() - edges.first();
    double start = band.left() - edges.first();
    if (align & Qt::AlignHCenter) start += (band.width() - width) / 2;
    if (align & Qt::AlignRight) start += band.width() - width;
    QList<Glyph> glyphs;
    for (int i = 0; i < text.size(); ++i) {
        glyphs.push_back({text[i], start + edges[i], start + edges[i + 1]});
    }
    return glyphs;
}

void TestLayout::every_caption_shows_whole_data() {
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : platform::Form::kZoomSteps) {
        QTest::addRow("at %g", scale) << scale;
    }
    QTest::newRow("fitted to a 683 px page") << 683.0 / 794;
}

// Each character of every caption of both windows stands inside its band and clear of every
// control stacked in front of it, at every scale. Blanks show nothing, so a control may cover
// them: "　Ｖ" begins under the answer box.
void TestLayout::every_caption_shows_whole() {
    QFETCH(qreal, scale);
    TestRuntime rt;
    quiz::MenuLayout menu(rt);
    quiz::QuizLayout form(rt);
    menu.setZoom(scale);
    form.setZoom(scale);
    QStringList checked, faults;
    for (QWidget* window : {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&form)}) {
        // Siblings paint in the order of their parent's list: the later one is in front.
        const QList<QWidget*> stack = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < stack.size(); ++i) {
            QRect band;
            const QList<Glyph> glyphs = caption(*stack[i], band);
            if (glyphs.isEmpty()) continue;
            checked << stack[i]->objectName();
            for (const Glyph& g : glyphs) {
                if (g.c == u' ' || g.c == QChar(0x3000)) continue;
                const auto at = QString(u"%1: %2 at %3 to %4"_qs)
                                    .arg(stack[i]->objectName())
                                    .arg(g.c)
                                    .arg(g.left)
                                    .arg(g.right);
                if (g.left < band.left() || g.right > band.left() + band.width()) {
                    faults << at + u", outside its band %1 to %2"_qs.arg(band.left())
                                       .arg(band.left() + band.width());
                }
                for (qsizetype j = i + 1; j < stack.size(); ++j) {
                    const QRect front = stack[j]->geometry();
                    if (stack[j]->isHidden() || front.bottom() < band.top() ||
                        front.top() > band.bottom() || g.right <= front.left() ||
                        g.left >= front.left() + front.width()) {
                        continue;
                    }
                    faults << at + u", under %1 from %2"_qs.arg(stack[j]->objectName())
                                       .arg(front.left());
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_qs)));
    // Labels and buttons of both windows, the hidden range labels among them.
    for (const char* name : {"Command1_0", "Command4", "Label9", "Label7", "Label1_1", "Label10_0",
                             "Command2_10", "Command3"}) {
        QVERIFY2(checked.contains(QString::fromUtf8(name)), name);
    }
}

void TestLayout::line_is_five_pixels_thick_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("first");  // the first row of the line, down the column at x 196
    QTest::newRow("design size") << 1.0 << 206;
    QTest::newRow("twice as large, twice as thick") << 2.0 << 411;
}

void TestLayout::line_is_five_pixels_thick() {
    QFETCH(qreal, scale);
    QFETCH(int, first);
    TestRuntime rt;
    quiz::QuizLayout form(rt);
    form.setZoom(scale);
    const QImage image = shot(form);
    const int x = static_cast<int>(196 * scale);
    const int thickness = static_cast<int>(5 * scale);
    for (int y = first; y < first + thickness; ++y)
        QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(x, first - 2), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(x, first + thickness + 1), qRgb(0, 0, 0));
}

void TestLayout::disabled_text_box_takes_no_focus_and_no_typing() {
    TestRuntime rt;
    quiz::QuizLayout form(rt);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* before = QApplication::focusWidget();
    auto* question = form.findChild<QLineEdit*>(u"Text5"_qs);
    QTest::mouseClick(question, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), before);
    QTest::keyClicks(question, u"abc"_qs);
    QCOMPARE(question->text(), u"測っている電圧は、どれだけですか？"_qs);
    auto* scale = form.findChild<QLineEdit*>(u"Text2_4"_qs);  // enabled: a pupil may type in it
    QTest::mouseClick(scale, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), scale);
}

// Made larger, the window shows the same layout larger and centred, the drawing with it; a
// window of any other proportions leaves black margins beside it.
void TestLayout::resizing_grows_the_layout_as_a_whole() {
    TestRuntime rt;
    quiz::QuizLayout form(rt);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.line({10, 10}, {100, 100}, Qt::white);
    quiz::QuizLayout twice(rt);
    twice.setZoom(2);
    twice.line({10, 10}, {100, 100}, Qt::white);

    form.resize(1584, 1146);
    QTRY_COMPARE(form.size(), QSize(1584, 1146));
    QCOMPARE(form.findChild<QWidget*>(u"Command2_5"_qs)->geometry(), QRect(1184, 800, 98, 66));
    QCOMPARE(form.findChild<QWidget*>(u"Text9"_qs)->geometry(), QRect(1200, 1104, 370, 36));
    QCOMPARE(form.findChild<QWidget*>(u"Text8"_qs)->font().pixelSize(), 54);
    QCOMPARE(form.surface(), twice.surface());

    form.resize(1200, 800);  // wider than the layout: black left and right
    QTRY_COMPARE(form.size(), QSize(1200, 800));
    const qreal scale = 800.0 / 573;
    QCOMPARE(form.scale(), scale);
    const int left = (1200 - static_cast<int>(std::lround(792 * scale))) / 2;
    QCOMPARE(form.layoutRect(), QRect(left, 0, 1200 - 2 * left, 800));
    QCOMPARE(form.findChild<QWidget*>(u"Text8"_qs)->x(), left + std::lround(544 * scale));
}

// The pupil's keys go to the entry box, but the zoom's keys are the window's: the box takes Ctrl
// with a digit for nothing of its own.
void TestLayout::zoom_keys_reach_past_the_entry_box() {
    TestRuntime rt;
    quiz::QuizLayout form(rt);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* entry = form.findChild<QLineEdit*>(u"Text8"_qs);
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(form.scale() > 1);  // as far as the screen lets it, if not the next step
    QTest::keyClick(entry, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form.scale(), 1.0);
    QCOMPARE(entry->text(), QString());
    QTest::keyClick(entry, Qt::Key_0);
    QCOMPARE(entry->text(), u"0"_qs);
}

void TestLayout::windows_centred_when_first_shown() {
    TestRuntime rt;
    quiz::MenuLayout menu(rt);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QPoint centre = menu.screen()->availableGeometry().center();
    // Placed before the desktop adds its frame, so centred to within the frame's width.
    QVERIFY((menu.frameGeometry().center() - centre).manhattanLength() <= 6);
}

void TestLayout::tab_order_data() {
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("menu, not the order on the screen")
        << true << QStringList{"Command1_2", "Command1_1", "Command4", "Command1_0", "Command1_2"};
    QTest::newRow("quiz window, 終　了 not by Tab")
        << false
        << QStringList{"Command1",    "Text6",      "Text2_6",    "Text2_5",    "Text2_4",
                       "Text2_3",     "Text2_2",    "Text1",      "Command4",   "Command2_11",
                       "Command2_10", "Command2_9", "Command2_8", "Command2_7", "Command2_6",
                       "Command2_5",  "Command2_4", "Command2_3", "Command2_2", "Command2_1",
                       "Command2_0",  "Text8",      "Command3",   "Text6"};
}

void TestLayout::tab_order() {
    QFETCH(bool, menu);
    QFETCH(QStringList, order);
    TestRuntime rt;
    std::unique_ptr<platform::Form> window;
    if (menu) {
        window = std::make_unique<quiz::MenuLayout>(rt);
    } else {
        window = std::make_unique<quiz::QuizLayout>(rt);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, order);
}

void TestLayout::every_control_has_an_accessible_name() {
    TestRuntime rt;
    quiz::MenuLayout menu(rt);
    quiz::QuizLayout form(rt);
    int named = 0;
    for (QWidget* window : {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&form)}) {
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(control->objectName()));
            ++named;
        }
    }
    QCOMPARE(named, 6 + 61);
    QCOMPARE(form.findChild<QWidget*>(u"Command2_10"_qs)->accessibleName(), u"クリア"_qs);
    QCOMPARE(form.findChild<QWidget*>(u"Text3_9"_qs)->accessibleName(), u"問題10"_qs);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
