/*
 * Sends text into the quiz window's entry box by four routes and checks what the box then holds,
 * where the cursor stands and how the entry is marked. Each row opens its own QuizFixture, starts
 * a range, puts the focus in Text8 and only then delivers the text. The marking tests go on to
 * click Command4 and read the outcome from the other boxes.
 */
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include "quiz_fixture.h"

// The entry box as a pupil typing through a Japanese input method meets it: full-width digits,
// point and blank arrive half-width however they come, and an entry of any length stays whole.
class TestEntryBox : public QObject {
    Q_OBJECT

public:
    // The values are a column of the data table and choose the branch in arrive. That switch has
    // no default, so a new way without its own case would send nothing and leave the box as it
    // was.
    enum class Way { Typed, InputMethod, Pasted, Dropped };

private slots:
    void initTestCase() { use_fusion_style(); }
    void full_width_arrives_half_width_data();
    void full_width_arrives_half_width();
    void full_width_entry_is_marked_right_data();
    void full_width_entry_is_marked_right();
    void long_entry_is_kept_whole();

private:
    // A commit with no preedit before it, inserted at the cursor. sendEvent returns only after the
    // box has handled the event, so the event can live on the stack.
    static void commit(QLineEdit* box, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    }
    static void arrive(QLineEdit* box, Way way, const QString& text) {
        switch (way) {
            case Way::Typed:
                // No key code stands for a full-width digit, so the character travels as the
                // event's text. The whole text goes in one key press, which is why the typed rows
                // hold a single character.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
                break;
            case Way::InputMethod:
                commit(box, text);
                break;
            case Way::Pasted:
                QApplication::clipboard()->setText(text);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                break;
            case Way::Dropped: {
                QMimeData data;
                data.setText(text);
                const QPoint at = box->rect().center();
                // QApplication hands a drop to the widget that accepted the drag before it, so
                // without this event the drop would reach nothing. The text lands at the point
                // dropped on, not at the cursor; in the empty box of the one dropped row both are
                // position 0.
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &enter);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &drop);
                break;
            }
        }
    }
};

void TestEntryBox::full_width_arrives_half_width_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor_after");

    QTest::newRow("typed digit") << "" << 0 << Way::Typed << "５"
                                 << "5" << 1;
    // Typing adds no blank before the digit, unlike the keypad.
    QTest::newRow("typed after keypad text") << " 1" << 2 << Way::Typed << "４"
                                             << " 14" << 3;
    QTest::newRow("committed reading") << "" << 0 << Way::InputMethod << "１．５"
                                       << "1.5" << 3;
    QTest::newRow("committed with a leading ideographic blank")
        << "" << 0 << Way::InputMethod << "　１５"
        << " 15" << 3;
    QTest::newRow("first and last digit") << "" << 0 << Way::InputMethod << "０９"
                                          << "09" << 2;
    QTest::newRow("committed in the middle, cursor after it")
        << " 1 5" << 2 << Way::InputMethod << "．"
        << " 1. 5" << 3;
    // Two characters go in at position 2, so the cursor ends at 4, before the blank and the 5 that
    // were there already.
    QTest::newRow("pasted in the middle, cursor after it") << " 1 5" << 2 << Way::Pasted << "．０"
                                                           << " 1.0 5" << 4;
    QTest::newRow("dropped") << "" << 0 << Way::Dropped << "２．５"
                             << "2.5" << 3;
    QTest::newRow("half-width untouched") << "" << 0 << Way::InputMethod << "1.5"
                                          << "1.5" << 3;
    // The neighbours of the characters turned, in the full-width block and beside U+3000.
    QTest::newRow("other full-width characters stay") << "" << 0 << Way::InputMethod << "－／：、Ｖ"
                                                      << "－／：、Ｖ" << 5;
    QTest::newRow("mixed") << "" << 0 << Way::Pasted << "１5．０Ｖ"
                           << "15.0Ｖ" << 5;
}

void TestEntryBox::full_width_arrives_half_width() {
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(Way, way);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(int, cursor_after);
    QuizFixture fx;
    fx.startQuiz(2);
    QLineEdit* entry = fx.box(u"Text8"_qs);
    entry->setText(before);
    entry->setFocus();
    // Set last, because setText leaves the cursor at the end of the text.
    entry->setCursorPosition(cursor);
    arrive(entry, way, input);
    QCOMPARE(entry->text(), after);
    // The rows that insert in the middle matter here: a conversion that simply set the whole text
    // again would leave the cursor at the end, at 5 instead of 3 for the committed point.
    QCOMPARE(entry->cursorPosition(), cursor_after);
}

void TestEntryBox::full_width_entry_is_marked_right_data() {
    QTest::addColumn<int>("range_no");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("answer");

    QTest::newRow("3 V, 1.5") << 3 << 16 << "１．５"
                              << "1.5";
    QTest::newRow("15 V, 14.5 after a leading blank") << 2 << 2 << "　１４．５"
                                                      << " 14.5";
    QTest::newRow("300 V, 150") << 1 << 16 << "１５０"
                                << "150";
}

// A reading committed by an input method scores like one keyed on the keypad.
void TestEntryBox::full_width_entry_is_marked_right() {
    QFETCH(int, range_no);
    QFETCH(int, target);
    QFETCH(QString, committed);
    QFETCH(QString, answer);
    QuizFixture fx(values_for_positions({target}));
    fx.startQuiz(range_no);
    QLineEdit* entry = fx.box(u"Text8"_qs);
    entry->setFocus();
    commit(entry, committed);
    QuizFixture::click(fx.quizButton(u"Command4"_qs));
    QCOMPARE(fx.box(u"Text4_0"_qs)->text(), u"○"_qs);
    QCOMPARE(fx.box(u"Text7"_qs)->text(), u"10"_qs);
    // The answer box shows the entry as the entry box held it, half-width but with its leading
    // blank kept: 14.5 after an ideographic blank arrives as an ordinary blank and 14.5.
    QCOMPARE(fx.box(u"Text6"_qs)->text(), answer);
    QCOMPARE(fx.label(u"Label5"_qs)->text(), QString());
}

// Past Qt's default limit of 32767 characters, pasted and then extended on the keypad; the answer
// box receives all of it, so the reading at its end is still read.
void TestEntryBox::long_entry_is_kept_whole() {
    QuizFixture fx(values_for_positions({16}));
    fx.startQuiz(1);
    QLineEdit* entry = fx.box(u"Text8"_qs);
    entry->setFocus();
    // Blanks do not count in the reading, so 40000 of them push the digits past the limit without
    // changing the answer, 150 at position 16.
    const QString blanks(40000, u' ');
    arrive(entry, Way::Pasted, blanks);
    // Each key adds a blank and its digit, making 40006 characters in all. A box cut off at 32767
    // would already be full of blanks and take none of the digits.
    for (const int key : {1, 5, 0}) {
        QuizFixture::click(fx.quizButton(u"Command2_"_qs + QString::number(key)));
    }
    const QString entered = blanks + u" 1 5 0"_qs;
    QCOMPARE(entry->text(), entered);
    QuizFixture::click(fx.quizButton(u"Command4"_qs));
    QCOMPARE(fx.box(u"Text6"_qs)->text(), entered);
    QCOMPARE(fx.box(u"Text4_0"_qs)->text(), u"○"_qs);
}

QTEST_MAIN(TestEntryBox)
#include "tst_entry_box.moc"
