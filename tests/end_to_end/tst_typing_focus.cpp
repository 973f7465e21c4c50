#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "practice_fixture.h"
#include "quiz_fixture.h"
#include "range_numbers.h"
#include "wiring_fixture.h"

// A pupil clicks the keypad, 入　　力, 次, a terminal, the circuit or the screw with the mouse and
// goes on with the keyboard: the digits typed next and Return belong to the entry box, so every
// click leaves the focus there. A control that kept the focus took Return and the digits itself,
// and the entry was lost. One table for every window that takes a reading.
class TestTypingFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void clicks_leave_the_focus_in_the_entry_data();
    void clicks_leave_the_focus_in_the_entry();
};

namespace {

// A window as the rows name it: the steps it knows by name beside the controls clicked by
// theirs, its entry box, the digits a pupil types there, and how many questions it has marked.
struct Window {
    virtual ~Window() = default;
    virtual QWidget& widget() = 0;
    virtual QLineEdit* entry() = 0;
    virtual QString digits() const { return u"25"_qs; }
    virtual void click(const QString& name) = 0;
    virtual QHash<QString, std::function<void()>> steps() { return {}; }
    int marks() {
        int marked = 0;
        for (int q = 0; q < lesson::kQuestions; ++q) {
            marked += !widget()
                           .findChild<QLineEdit*>(u"Text4_"_qs + QString::number(q))
                           ->text()
                           .isEmpty();
        }
        return marked;
    }
};

struct Quiz : Window {
    QuizFixture fx{values_for_positions({16, 20})};
    Quiz() {
        fx.startQuiz(2);
        QCOMPARE(fx.form().phase(), quiz::QuizWindow::Phase::AwaitingEntry);
    }
    QWidget& widget() override { return fx.form(); }
    QLineEdit* entry() override { return fx.box(u"Text8"_qs); }
    void click(const QString& name) override { QuizFixture::click(fx.quizButton(name)); }
};

struct Practice : Window {
    PracticeFixture fx{{8350, 8350}};
    QWidget& widget() override { return fx.window(); }
    QLineEdit* entry() override { return fx.control<QLineEdit>(u"Text8"_qs); }
    QString digits() const override { return u"8"_qs; }
    void click(const QString& name) override { fx.click(name); }
    QHash<QString, std::function<void()>> steps() override {
        return {{u"terminal"_qs, [this] { fx.connect(k300V); }}};
    }
};

struct Wiring : Window {
    wiring_fixture::Fixture fx{
        meter::kAmmeter,
        {wiring_fixture::task(circuit::Shape::Single, true, wiring_fixture::kSingleBulb)}};
    QWidget& widget() override { return fx.window(); }
    QLineEdit* entry() override { return fx.control<QLineEdit>(u"Text8"_qs); }
    void click(const QString& name) override { fx.click(name); }
    QHash<QString, std::function<void()>> steps() override {
        return {
            {u"wire"_qs, [this] { fx.wire(wiring_fixture::kSingleBefore); }},
            {u"plus"_qs, [this] { fx.plus_at(0); }},
            {u"terminal"_qs, [this] { fx.terminal(k5A); }},
            {u"screw"_qs, [this] { fx.screw(1); }},
            {u"tab to screw"_qs, [this] { fx.control(u"Screw"_qs)->setFocus(Qt::TabFocusReason); }},
            {u"enter"_qs, [this] { fx.enter(fx.reading()); }},
        };
    }
};

}  // namespace

// Columns: the window, the steps (a control's name, or a step the window knows by name), and
// whether the Return typed afterwards marks a question.
void TestTypingFocus::clicks_leave_the_focus_in_the_entry_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enters");
    const auto row = [](const char* name, const QString& window, const QStringList& steps,
                        bool enters) {
        QTest::addRow("%s: %s", qPrintable(window), name) << window << steps << enters;
    };
    const QString quiz = u"quiz"_qs, practice = u"practice"_qs, wiring = u"wiring"_qs;
    row("a digit key", quiz, {u"Command2_1"_qs}, true);
    row("the point key", quiz, {u"Command2_1"_qs, u"Command2_11"_qs}, true);
    row("クリア", quiz, {u"Command2_4"_qs, u"Command2_10"_qs}, true);
    row("入　　力", quiz, {u"Command2_1"_qs, u"Command4"_qs}, false);
    row("次", quiz, {u"Command2_1"_qs, u"Command4"_qs, u"Command3"_qs}, true);
    // A click on a disabled button does nothing, and leaves the focus where it was.
    row("次 before an entry", quiz, {u"Command3"_qs}, true);

    row("a terminal", practice, {u"terminal"_qs}, true);
    row("a digit key", practice, {u"terminal"_qs, u"Command2_8"_qs}, true);
    row("クリア", practice, {u"terminal"_qs, u"Command2_8"_qs, u"Command2_10"_qs}, true);
    row("入　　力", practice, {u"terminal"_qs, u"Command2_8"_qs, u"Command4"_qs}, false);
    // The next question waits for its terminal.
    row("次", practice, {u"terminal"_qs, u"Command2_8"_qs, u"Command4"_qs, u"Command3"_qs}, false);
    row("the light view", practice, {u"terminal"_qs, u"Light"_qs}, true);
    row("another instrument", practice, {u"Instrument_1"_qs}, false);

    // The screw reached by Tab keeps the focus while it turns, and hands it back when the switch
    // closes.
    const QStringList placed{u"wire"_qs, u"plus"_qs, u"terminal"_qs};
    const QStringList closed = placed + QStringList{u"Switch"_qs};
    row("a digit key", wiring, {u"Command2_3"_qs}, false);
    row("the screw", wiring, {u"screw"_qs}, false);
    row("the circuit", wiring, {u"wire"_qs}, false);
    row("a terminal", wiring, placed, false);
    row("スイッチ, nothing placed", wiring, {u"Switch"_qs}, false);
    row("スイッチ closed", wiring, closed, true);
    row("スイッチ closed, then a key", wiring, closed + QStringList{u"Command2_1"_qs}, true);
    row("スイッチ closed and opened", wiring, closed + QStringList{u"Switch"_qs}, false);
    row("the screw by Tab, then スイッチ closed", wiring, QStringList{u"tab to screw"_qs} + closed,
        true);
    row("入　　力", wiring, closed + QStringList{u"enter"_qs}, false);
    row("次", wiring, closed + QStringList{u"enter"_qs, u"Command3"_qs}, false);
    row("another instrument", wiring, {u"Instrument_1"_qs}, false);
    row("ふりがな", wiring, placed + QStringList{u"Furigana"_qs}, false);
}

void TestTypingFocus::clicks_leave_the_focus_in_the_entry() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(bool, enters);
    std::unique_ptr<Window> w;
    if (window == u"quiz"_qs) {
        w = std::make_unique<Quiz>();
    } else if (window == u"practice"_qs) {
        w = std::make_unique<Practice>();
    } else {
        w = std::make_unique<Wiring>();
    }
    const auto named = w->steps();
    for (const QString& step : steps) {
        if (named.contains(step)) {
            named[step]();
        } else {
            w->click(step);
        }
    }

    QLineEdit* entry = w->entry();
    QCOMPARE(w->widget().focusWidget(), entry);
    const QString keyed = entry->text();
    const int marked = w->marks();
    // Typed where the window's focus is, as the keyboard does.
    QTest::keyClicks(entry, w->digits());
    QTest::keyClick(entry, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (enters) {
        QCOMPARE(w->marks(), marked + 1);
    } else {
        QCOMPARE(entry->text(), keyed + w->digits());
        QCOMPARE(w->marks(), marked);
    }
}

QTEST_MAIN(TestTypingFocus)
#include "tst_typing_focus.moc"
