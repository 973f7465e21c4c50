/*
 * Compares platform::gothic_families() with the full list of families below, first as a list and
 * then by its effect. The first test checks membership and order against the font database; the
 * second draws the same text with both lists and wants identical images. Results depend on the
 * fonts of the machine, so the case with none of the families installed is covered too. Fonts need
 * a GUI application, hence QTEST_MAIN.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>

#include "platform/faces.h"

// The family list is cut down to the installed families for speed alone: every caption must come
// out exactly as the layout's whole list draws it.
class TestFaces : public QObject {
    Q_OBJECT

private slots:
    void only_installed_families_in_the_layouts_order();
    void draws_as_the_layouts_whole_list_data();
    void draws_as_the_layouts_whole_list();
};

namespace {

// The order matters: QFont tries the families from first to last, and the index here serves as the
// rank in the order check.
const QStringList kLayoutList = {u"ＭＳ Ｐゴシック"_qs, u"MS PGothic"_qs, u"IPAPGothic"_qs,
                                 u"Noto Sans CJK JP"_qs};

// The image leaves room for two characters more than the text, each as wide as the pixel size:
// seven characters at 48 pixels give 432 by 96.
QImage drawn(const QStringList& families, int pixels, bool bold, const QString& text) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    QImage image(pixels * (text.size() + 2), pixels * 2, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill two equal drawings could differ.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

}  // namespace

void TestFaces::only_installed_families_in_the_layouts_order() {
    const QStringList& kept = platform::gothic_families();
    QVERIFY(!kept.isEmpty());
    const QStringList installed = QFontDatabase::families();
    const bool any_installed = std::any_of(kLayoutList.begin(), kLayoutList.end(),
                                           [&](const QString& f) { return installed.contains(f); });
    // Starting at -1 lets one comparison catch three errors: a family not in the list has index
    // -1, a repeated one equals the last index, and a misplaced one falls below it.
    qsizetype last = -1;
    for (const QString& family : kept) {
        const qsizetype at = kLayoutList.indexOf(family);
        QVERIFY2(at > last, qPrintable(family));
        last = at;
        if (any_installed) QVERIFY2(installed.contains(family), qPrintable(family));
    }
    // With nothing installed there is nothing to choose by, so the list must come back whole
    // rather than empty.
    if (!any_installed) QCOMPARE(kept, kLayoutList);
}

void TestFaces::draws_as_the_layouts_whole_list_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::newRow("menu title") << 48 << true << u"電圧計の読み方"_qs;
    QTest::newRow("practice title") << 27 << true << u"電流計の読み方　練習"_qs;
    QTest::newRow("caption with terminal sign") << 16 << false << u"－端子は 300 mA"_qs;
    QTest::newRow("small digits and units") << 12 << false << u"0.25 V 15 mA ①②"_qs;
    QTest::newRow("kana and punctuation")
        << 21 << true << u"目分量で、最小目盛りの10分の1まで。"_qs;
}

void TestFaces::draws_as_the_layouts_whole_list() {
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFont whole;
    whole.setFamilies(kLayoutList);
    whole.setPixelSize(pixels);
    QFont kept;
    kept.setFamilies(platform::gothic_families());
    kept.setPixelSize(pixels);
    // QFontInfo reports the family actually matched, not the one asked for, so a wrong choice
    // shows up by name before the pixels are compared.
    QCOMPARE(QFontInfo(kept).family(), QFontInfo(whole).family());
    QCOMPARE(drawn(platform::gothic_families(), pixels, bold, text),
             drawn(kLayoutList, pixels, bold, text));
}

QTEST_MAIN(TestFaces)
#include "tst_faces.moc"
