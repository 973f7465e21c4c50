#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include "controls/control_table.h"
#include "controls/ruby_label.h"

namespace {

// The face and size of the practice window's captions.
QFont caption_font() { return controls::font({12, false}); }

// Whether any pixel inside `box` differs from the background `back`.
bool inked(const QImage& image, const QRect& box, QRgb back) {
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
            if (image.pixel(x, y) != back) return true;
        }
    }
    return false;
}

// Whether any pixel inside `box` differs between two pictures of the same size.
bool differs(const QImage& a, const QImage& b, const QRect& box) {
    for (int y = std::max(0, box.top()); y <= std::min(a.height() - 1, box.bottom()); ++y) {
        for (int x = std::max(0, box.left()); x <= std::min(a.width() - 1, box.right()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) return true;
        }
    }
    return false;
}

void style(QWidget& widget) {
    widget.setFont(caption_font());
    controls::set_colour(&widget, QPalette::Window, Qt::white);
    controls::set_colour(&widget, QPalette::WindowText, Qt::black);
    widget.setAutoFillBackground(true);
}

}  // namespace

class RubyLabelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs)); }

    // With ふりがな off the label is the plain label it replaces, pixel for pixel.
    void off_is_the_plain_label_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("centred");
        QTest::newRow("one line") << u"－端子{たんし}につなぎます"_qs << QSize(300, 24) << false
                                  << false;
        QTest::newRow("centred") << u"目{め}盛{も}り"_qs << QSize(200, 30) << false << true;
        QTest::newRow("wrapped")
            << u"針{はり}の指{さ}す目盛{めも}りを読{よ}んで、最小目盛{さいしょうめも}りの10分{ぶん}の1まで目分量{めぶんりょう}で読{よ}みます"_qs
            << QSize(160, 120) << true << false;
    }
    void off_is_the_plain_label() {
        QFETCH(QString, marked);
        QFETCH(QSize, size);
        QFETCH(bool, wrap);
        QFETCH(bool, centred);
        const Qt::Alignment alignment = centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
        QLabel plain;
        ruby::RubyLabel label;
        for (QLabel* l : {&plain, static_cast<QLabel*>(&label)}) {
            style(*l);
            l->setWordWrap(wrap);
            l->setAlignment(alignment);
            l->resize(size);
        }
        plain.setText(ruby::plain(marked));
        label.setMarkedText(marked);
        QCOMPARE(label.text(), plain.text());
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());
        QCOMPARE(label.sizeHint(), plain.sizeHint());
    }

    // Each reading stands above its own kanji, centred on them, and the kanji sit where they
    // would sit with no reading over them but a line lower.
    void readings_stand_over_their_kanji() {
        ruby::RubyLabel label;
        style(label);
        label.setMarkedText(u"－端子{たんし}と電流計{でんりゅうけい}"_qs);
        label.setFurigana(true);
        label.resize(400, 60);
        const ruby::Layout layout = label.placed();
        int readings = 0;
        for (const ruby::Placed& piece : layout.pieces) {
            QVERIFY(piece.kanaBox.bottom() <= piece.baseBox.top() + 0.01);
            if (piece.kana.isEmpty()) continue;
            ++readings;
            QCOMPARE(piece.kanaBox.center().x(), piece.baseBox.center().x());
        }
        QCOMPARE(readings, 2);
        const QImage image = label.grab().toImage();
        for (const ruby::Placed& piece : layout.pieces) {
            QCOMPARE(inked(image, piece.kanaBox.toRect(), qRgb(255, 255, 255)),
                     !piece.kana.isEmpty());
            QVERIFY2(inked(image, piece.baseBox.toRect(), qRgb(255, 255, 255)),
                     qPrintable(piece.base));
        }
        // A reading wider than its kanji widens the place of the kanji, so they do not collide.
        const QFontMetricsF small(ruby::kana_font(label.font()));
        const auto meter = std::find_if(layout.pieces.begin(), layout.pieces.end(),
                                        [](const ruby::Placed& p) { return p.base == u"電流計"; });
        QVERIFY(meter != layout.pieces.end());
        QVERIFY(meter->baseBox.width() >= small.horizontalAdvance(u"でんりゅうけい"_qs));
    }

    // Lines break between characters as the plain label breaks them, never inside a run with a
    // reading, and each line keeps within the label.
    void wrapping_keeps_runs_whole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("wide: one line") << 600 << 1;
        QTest::newRow("narrow: several lines") << 120 << 3;
    }
    void wrapping_keeps_runs_whole() {
        QFETCH(int, width);
        QFETCH(int, lines);
        const QString marked =
            u"最小目盛{さいしょうめも}りの10分{ぶん}の1まで目分量{めぶんりょう}で読{よ}みます"_qs;
        ruby::RubyLabel label;
        style(label);
        label.setWordWrap(true);
        label.setMarkedText(marked);
        label.setFurigana(true);
        const int height = label.heightForWidth(width);
        label.resize(width, height);
        const ruby::Layout layout = label.placed();
        QVERIFY(static_cast<int>(layout.lineWidths.size()) >= lines);
        if (lines == 1) QCOMPARE(layout.lineWidths.size(), 1u);
        QString joined;
        int readings = 0;
        for (const ruby::Placed& piece : layout.pieces) {
            joined += piece.base;
            if (!piece.kana.isEmpty()) ++readings;
            QVERIFY2(QRectF(label.rect()).contains(piece.baseBox.united(piece.kanaBox)),
                     qPrintable(piece.base));
        }
        QCOMPARE(joined, ruby::plain(marked));
        QCOMPARE(readings, 4);
        // The height it asks for holds every line with its readings, and no more.
        QCOMPARE(height, static_cast<int>(std::ceil(layout.size().height())));
    }

    // Switched on, a label asks for the height its readings need, so a layout can grow its band.
    void switching_on_asks_for_room() {
        ruby::RubyLabel label;
        style(label);
        label.setMarkedText(u"振{ふ}り切{き}れ"_qs);
        const QSize off = label.sizeHint();
        label.setFurigana(true);
        const QSize on = label.sizeHint();
        const QFontMetrics small(ruby::kana_font(label.font()));
        QVERIFY(on.height() >= off.height() + small.height() - 1);
        label.setFurigana(false);
        QCOMPARE(label.sizeHint(), off);
    }

    // A label too small for its readings shows where they fall outside it.
    void a_cut_reading_shows_in_its_place() {
        ruby::RubyLabel label;
        style(label);
        label.setMarkedText(u"端子{たんし}"_qs);
        label.setFurigana(true);
        label.resize(100, QFontMetrics(label.font()).height());
        const QRectF inside(label.rect());
        bool cut = false;
        for (const ruby::Placed& piece : label.placed().pieces) {
            cut = cut || !inside.contains(piece.kanaBox);
        }
        QVERIFY(cut);
    }

    // A text with no reading in it keeps its place with ふりがな on: a unit's letter or a digit
    // key stands where it always stood, and a text set on the label plain shows as it is.
    void no_readings_stay_plain_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("set_plain");
        QTest::newRow("kana and letters") << u"Ｖ"_qs << QString();
        QTest::newRow("a text set plain over a marked one") << u"端子{たんし}"_qs << u"○ 5問"_qs;
    }
    void no_readings_stay_plain() {
        QFETCH(QString, marked);
        QFETCH(QString, set_plain);
        QLabel plain;
        ruby::RubyLabel label;
        for (QLabel* l : {&plain, static_cast<QLabel*>(&label)}) {
            style(*l);
            l->resize(120, 24);
        }
        label.setMarkedText(marked);
        if (!set_plain.isEmpty()) label.setText(set_plain);
        plain.setText(set_plain.isEmpty() ? marked : set_plain);
        label.setFurigana(true);
        QVERIFY(!label.paintsRuby());
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());
    }

    // A button keeps its face with ふりがな off, and paints the readings on it with it on.
    void button() {
        QPushButton plain;
        ruby::RubyButton button;
        for (QPushButton* b : {&plain, static_cast<QPushButton*>(&button)}) {
            b->setFont(caption_font());
            b->resize(140, 48);
        }
        plain.setText(u"答え合わせ"_qs);
        button.setMarkedText(u"答{こた}え合{あ}わせ"_qs);
        QCOMPARE(button.grab().toImage(), plain.grab().toImage());
        QCOMPARE(button.sizeHint(), plain.sizeHint());
        button.setFurigana(true);
        const QImage on = button.grab().toImage();
        QVERIFY(on != plain.grab().toImage());
        const QRectF inside(button.rect());
        int readings = 0;
        QPushButton blank;
        blank.resize(button.size());
        const QImage face = blank.grab().toImage();
        for (const ruby::Placed& piece : button.placed().pieces) {
            QVERIFY(inside.contains(piece.kanaBox.united(piece.baseBox)));
            if (piece.kana.isEmpty()) continue;
            ++readings;
            QVERIFY(differs(on, face, piece.kanaBox.toRect()));
        }
        QCOMPARE(readings, 2);
        QVERIFY(button.sizeHint().height() > plain.sizeHint().height());
    }
};

QTEST_MAIN(RubyLabelTest)
#include "tst_ruby_label.moc"
