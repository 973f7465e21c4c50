#include <QLineEdit>
#include <QTest>
#include <memory>

#include "practice_fixture.h"
#include "reading/reading.h"
#include "wiring_fixture.h"

// The keys that step the − terminals, the same in both meter windows: ↓ and Page Down one
// smaller, ↑ and Page Up one larger, the first of either on the largest; and the controls that
// move by the arrows themselves, which keep them while they have the focus.
class TestTerminalKeys : public QObject {
    Q_OBJECT

private slots:
    void keys_step_the_terminals_data();
    void keys_step_the_terminals();
};

namespace {

// Either meter window, as the rows name it, with what a key sequence reaches in it.
struct Window {
    virtual ~Window() = default;
    virtual QWidget& widget() = 0;
    virtual int connected() = 0;
    virtual int rest_tenths() { return 0; }
};

struct Practice : Window {
    PracticeFixture fx{{8350}};
    QWidget& widget() override { return fx.window(); }
    int connected() override { return fx.model().connected(); }
};

struct Wiring : Window {
    wiring_fixture::Fixture fx{
        meter::kVoltmeter,
        {wiring_fixture::task(circuit::Shape::Single, false, wiring_fixture::kSingleBulb)}};
    QWidget& widget() override { return fx.window(); }
    int connected() override { return fx.model().connected(); }
    int rest_tenths() override { return fx.model().rest_tenths(); }
};

Qt::Key key_named(const QString& name) {
    if (name == u"Up"_qs) return Qt::Key_Up;
    if (name == u"Down"_qs) return Qt::Key_Down;
    if (name == u"PageUp"_qs) return Qt::Key_PageUp;
    return Qt::Key_PageDown;
}

}  // namespace

// Columns: the window; the control with the focus (by object name); the keys pressed; after
// each, the terminal connected, as its place in the order largest first (-1 for none); and how
// far the 調節ねじ has turned the needle in the end.
void TestTerminalKeys::keys_step_the_terminals_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("connected");
    QTest::addColumn<int>("turned");
    for (const QString& window : {u"practice"_qs, u"wiring"_qs}) {
        const QByteArray w = window.toUtf8();
        QTest::addRow("%s: arrows down and up", w.constData())
            << window << u"Text8"_qs << u"Down Down Down Down Up Up Up"_qs
            << QList<int>{0, 1, 2, 2, 1, 0, 0} << 0;
        QTest::addRow("%s: the first up is the largest", w.constData())
            << window << u"Text8"_qs << u"Up Down"_qs << QList<int>{0, 1} << 0;
        QTest::addRow("%s: Page Down and Page Up", w.constData())
            << window << u"Text8"_qs << u"PageDown PageDown PageDown PageUp PageUp PageUp"_qs
            << QList<int>{0, 1, 2, 1, 0, 0} << 0;
        QTest::addRow("%s: the first Page Up is the largest", w.constData())
            << window << u"Text8"_qs << u"PageUp PageDown"_qs << QList<int>{0, 1} << 0;
        QTest::addRow("%s: from a key of the keypad", w.constData())
            << window << u"Command2_5"_qs << u"Down Down"_qs << QList<int>{0, 1} << 0;
    }
    QTest::newRow("wiring: the screw turns by the arrows, the pages still step")
        << u"wiring"_qs << u"Screw"_qs << u"Up Up Down PageDown PageDown"_qs
        << QList<int>{-1, -1, -1, 0, 1} << 1;
    QTest::newRow("wiring: the circuit moves its choice by the arrows, the pages still step")
        << u"wiring"_qs << u"Circuit"_qs << u"Down Up Up PageUp PageDown"_qs
        << QList<int>{-1, -1, -1, 0, 1} << 0;
}

void TestTerminalKeys::keys_step_the_terminals() {
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QList<int>, connected);
    QFETCH(int, turned);
    std::unique_ptr<Window> w;
    if (window == u"practice"_qs) {
        w = std::make_unique<Practice>();
    } else {
        w = std::make_unique<Wiring>();
    }
    const int rest = w->rest_tenths();
    const auto order = reading::largest_first(meter::kVoltmeter);
    QWidget* at = w->widget().findChild<QWidget*>(focus);
    QVERIFY(at);
    at->setFocus();
    const QStringList pressed = keys.split(u' ');
    QCOMPARE(pressed.size(), connected.size());
    for (qsizetype i = 0; i < pressed.size(); ++i) {
        QTest::keyClick(at, key_named(pressed[i]));
        QCoreApplication::processEvents();
        const int expected =
            connected[i] < 0 ? 0 : order.at(static_cast<std::size_t>(connected[i]));
        QVERIFY2(w->connected() == expected,
                 qPrintable(
                     u"after key %1: %2, not %3"_qs.arg(i + 1).arg(w->connected()).arg(expected)));
    }
    QCOMPARE(w->rest_tenths() - rest, turned);
}

QTEST_MAIN(TestTerminalKeys)
#include "tst_terminal_keys.moc"
