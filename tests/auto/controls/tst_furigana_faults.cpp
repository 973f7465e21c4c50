#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include "controls/control_table.h"
#include "controls/furigana_layout.h"
#include "controls/ruby_label.h"
#include "furigana_faults.h"

namespace {

// A window of two lines of text with ふりがな on, the second placed as each case asks.
struct Window {
    QWidget window;
    ruby::RubyLabel* first = new ruby::RubyLabel(&window);
    ruby::RubyLabel* second = new ruby::RubyLabel(&window);

    Window(const QString& text, QRect at) {
        window.resize(300, 120);
        for (ruby::RubyLabel* label : {first, second}) label->setFont(controls::font({12}));
        first->setObjectName(u"First"_qs);
        first->setMarkedText(u"端子{たんし}"_qs);
        first->setGeometry(0, 0, 100, 30);
        second->setObjectName(u"Second"_qs);
        second->setMarkedText(text);
        second->setGeometry(at);
        ruby::set_furigana(&window, true);
    }
};

}  // namespace

// What the walks through the windows with ふりがな count as a fault, each found where it is and
// nowhere else: the helper they share must see what a pupil would see.
class FuriganaFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(u"Fusion"_qs)); }

    void finds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("at");
        QTest::addColumn<QString>("fault");  // empty: none
        QTest::newRow("in its place") << u"目盛{めも}り"_qs << QRect(0, 40, 100, 30) << QString();
        QTest::newRow("a kanji unread")
            << u"目盛り"_qs << QRect(0, 40, 100, 30) << u"Second: no reading over 目盛"_qs;
        QTest::newRow("too low for its readings")
            << u"目盛{めも}り"_qs << QRect(0, 40, 100, 18) << u"Second: cut off at 目盛"_qs;
        QTest::newRow("over another's text")
            << u"目盛{めも}り"_qs << QRect(10, 10, 100, 30) << u"Second: over the text of First"_qs;
        QTest::newRow("off the window")
            << u"目盛{めも}り"_qs << QRect(250, 100, 100, 30) << u"Second: off the window"_qs;
    }
    void finds() {
        QFETCH(QString, text);
        QFETCH(QRect, at);
        QFETCH(QString, fault);
        Window w(text, at);
        const QStringList found = furigana_faults::find(w.window, u"case"_qs);
        if (fault.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        } else {
            QVERIFY2(found.filter(u"case "_qs + fault).size() == 1, qPrintable(found.join(u'\n')));
            QVERIFY2(found.filter(u"First:"_qs).filter(u"cut off"_qs).isEmpty(),
                     qPrintable(found.join(u'\n')));
        }
    }

    // Switched off, every control stands where it stood, whatever the rule made of it.
    void places_come_back() {
        QWidget window;
        auto* label = new QLabel(&window);
        label->setObjectName(u"Label"_qs);
        label->setGeometry(10, 20, 30, 40);
        auto* button = new QPushButton(&window);
        button->setObjectName(u"Button"_qs);
        button->setGeometry(50, 60, 70, 80);
        controls::FuriganaLayout places(
            window, {200, 200},
            {.places = {{"Label", -1, {10, 20, 30, 50}}}, .shifts = {{{40, 40, 100, 100}, 10}}});
        places.set(true);
        QCOMPARE(label->geometry(), QRect(10, 20, 30, 50));
        QCOMPARE(button->geometry(), QRect(50, 70, 70, 80));
        places.set(false);
        QCOMPARE(label->geometry(), QRect(10, 20, 30, 40));
        QCOMPARE(button->geometry(), QRect(50, 60, 70, 80));
    }
};

QTEST_MAIN(FuriganaFaultsTest)
#include "tst_furigana_faults.moc"
