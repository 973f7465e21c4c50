#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/furigana_layout.h"
#include "controls/read_aloud.h"
#include "controls/ruby_label.h"
#include "lesson/speech.h"
#include "practice_fixture.h"
#include "wiring/wiring_program.h"
#include "wiring/wiring_window.h"

// 読み上げ in the practice windows: not there without a Japanese voice, so the windows look as
// they always have; with one, it says what the pupil reads with its units as words, stops the
// voice when pressed again, and leaves the typing in the entry box.
class TestReadAloud : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_fusion_style(); }
    void cleanup() { lesson::Voice::install(nullptr); }
    void hidden_without_a_voice_data();
    void hidden_without_a_voice();
    void practice_says_the_marking();
    void kana_for_a_voice_that_reads_no_kanji();
    void kana_keeps_a_parts_letter();
    void shows_when_the_voice_arrives();
    void shows_when_a_voice_is_installed_after_the_window();
    void gives_way_to_the_control_in_its_place();
    void one_credit_at_a_time_data();
    void one_credit_at_a_time();
};

namespace {

// A voice that records what it is told instead of speaking.
class FakeVoice : public lesson::Voice {
public:
    explicit FakeVoice(bool ready, bool kanji = true) : ready_(ready), kanji_(kanji) {}
    bool ready() const override { return ready_; }
    bool readsKanji() const override { return kanji_; }
    bool speaking() const override { return speaking_; }
    void say(const QString& text) override {
        said.append(text);
        speaking_ = true;
    }
    void stop() override {
        ++stops;
        speaking_ = false;
    }
    void becomeReady() {
        ready_ = true;
        emit readyChanged(true);
    }

    QStringList said;
    int stops = 0;

private:
    bool ready_;
    bool kanji_;
    bool speaking_ = false;
};

QPushButton* speak_button(QWidget& window) { return window.findChild<QPushButton*>(u"Speak"_qs); }

}  // namespace

void TestReadAloud::hidden_without_a_voice_data() {
    QTest::addColumn<bool>("installed");  // a voice there, but with no Japanese
    QTest::newRow("no voice at all") << false;
    QTest::newRow("a voice without Japanese") << true;
}

void TestReadAloud::hidden_without_a_voice() {
    QFETCH(bool, installed);
    FakeVoice voice(false);
    if (installed) lesson::Voice::install(&voice);
    PracticeFixture practice({8350});
    practice.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&practice.window()));
    QVERIFY(!speak_button(practice.window())->isVisible());
    // The credit line it would stand over is as it always was.
    QVERIFY(practice.control<QLineEdit>(u"Text9"_qs)->isVisible());

    TestRuntime rt;
    wiring::WiringProgram wiring(rt, meter::kVoltmeter,
                                 wiring::WiringProgram::Leaving::ClosesWindow);
    wiring.start();
    QVERIFY(QTest::qWaitForWindowExposed(&wiring.window()));
    QVERIFY(!speak_button(wiring.window())->isVisible());
}

void TestReadAloud::practice_says_the_marking() {
    FakeVoice voice(true);
    lesson::Voice::install(&voice);
    PracticeFixture fx({8350});  // 16.7 divisions of the 15 V range
    fx.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fx.window()));
    QPushButton* speak = speak_button(fx.window());
    QVERIFY(speak->isVisible());
    QVERIFY(!fx.control<QLineEdit>(u"Text9"_qs)->isVisible());
    // ふりがな on and off again gives the credit box back only where 読み上げ leaves it room.
    fx.window().setFurigana(true);
    fx.window().setFurigana(false);
    QVERIFY(!fx.control<QLineEdit>(u"Text9"_qs)->isVisible());
    QVERIFY(speak->isVisible());
    fx.connect(2);
    fx.enter(u"8.85"_qs);
    QLineEdit* entry = fx.control<QLineEdit>(u"Text8"_qs);
    QCOMPARE(fx.window().focusWidget(), entry);

    fx.click(speak);
    QCOMPARE(voice.said.size(), 1);
    const QStringList sentences = voice.said.first().split(u'。');
    const QStringList expected{
        u"8.30から8.40ボルトなら正解です"_qs,
        u"読み方をたしかめたら、「次」をおしましょう"_qs,
        u"15ボルトのマイナス端子につないでいます"_qs,
        u"ばつ　正しい読みは 8.35ボルト"_qs,
        u"1目盛りずれています"_qs,
        u"近くの数字の目盛り（10ボルト）から数えなおしましょう"_qs,
        u"15ボルトのマイナス端子、0から15の段で読む"_qs,
        u"最小目盛りは15ボルトわる30は0.5ボルト"_qs,
        u"針は 8.0ボルト と 8.5ボルト の間"_qs,
        u"間を10等分して7つ分 、 8.35ボルト"_qs,
    };
    QCOMPARE(sentences, expected);
    QCOMPARE(fx.window().focusWidget(), entry);
    QCOMPARE(voice.stops, 0);

    // Pressed while it speaks, it only stops the voice.
    fx.click(speak);
    QCOMPARE(voice.stops, 1);
    QCOMPARE(voice.said.size(), 1);
    QCOMPARE(fx.window().focusWidget(), entry);
    // The digits typed next still reach the entry box.
    QTest::keyClicks(fx.window().focusWidget(), u"3"_qs);
    QVERIFY(entry->text().endsWith(u'3'));
}

// eSpeak NG reads kana but names a kanji as a "Chinese letter": it is given the readings.
void TestReadAloud::kana_for_a_voice_that_reads_no_kanji() {
    FakeVoice voice(true, false);
    lesson::Voice::install(&voice);
    PracticeFixture fx({8350});
    fx.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fx.window()));
    fx.connect(2);
    fx.enter(u"8.85"_qs);
    fx.click(speak_button(fx.window()));
    QCOMPARE(voice.said.size(), 1);
    const QStringList sentences = voice.said.first().split(u'。');
    QCOMPARE(sentences.value(1), u"よみかたをたしかめたら、「つぎ」をおしましょう"_qs);
    QCOMPARE(sentences.value(2), u"15ボルトのマイナスたんしにつないでいます"_qs);
    // What kanji it is still given are those no reading is written for.
    QString unread;
    for (const ruby::RubyLabel* label : fx.window().findChildren<ruby::RubyLabel*>()) {
        // A text set on the label as a plain one's carries no readings at all.
        if (label->isVisible()) {
            unread +=
                label->showsMarked() ? ruby::unread_kanji(label->markedText()) : label->text();
        }
    }
    for (const QChar c : voice.said.first()) {
        if (ruby::is_kanji(c)) QVERIFY2(unread.contains(c), qPrintable(voice.said.first()));
    }
}

// The letter after a kanji names a part; after the kanji's reading it still does, and a unit
// after a number is still a unit.
void TestReadAloud::kana_keeps_a_parts_letter() {
    FakeVoice voice(true, false);
    lesson::Voice::install(&voice);
    QWidget window;
    auto* speak = new QPushButton(&window);
    auto* text = new ruby::RubyLabel(&window);
    text->setMarkedText(u"豆電球{まめでんきゅう}Aに0.2Aの電流{でんりゅう}"_qs);
    const auto* reader = new controls::ReadAloud(speak, {text});
    QCOMPARE(reader->said(), u"まめでんきゅうAに0.2アンペアのでんりゅう"_qs);
}

void TestReadAloud::shows_when_the_voice_arrives() {
    FakeVoice voice(false);
    lesson::Voice::install(&voice);
    TestRuntime rt;
    wiring::WiringProgram wiring(rt, meter::kAmmeter, wiring::WiringProgram::Leaving::ClosesWindow);
    wiring.start();
    QVERIFY(QTest::qWaitForWindowExposed(&wiring.window()));
    QPushButton* speak = speak_button(wiring.window());
    QVERIFY(!speak->isVisible());
    voice.becomeReady();
    QVERIFY(speak->isVisible());
    QTest::mouseClick(speak, Qt::LeftButton);
    QCOMPARE(voice.said.size(), 1);
    QVERIFY2(voice.said.first().startsWith(u"問題1"_qs), qPrintable(voice.said.first()));
    QVERIFY2(!voice.said.first().contains(u'－'), qPrintable(voice.said.first()));
    QCOMPARE(wiring.window().focusWidget(), wiring.window().findChild<QLineEdit*>(u"Text8"_qs));
}

// The desktop's voice is installed once the first window is on the screen: a window made before
// it offers 読み上げ as soon as the voice is ready, and hears of it getting ready later too.
void TestReadAloud::shows_when_a_voice_is_installed_after_the_window() {
    PracticeFixture fx({8350});
    fx.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fx.window()));
    QPushButton* speak = speak_button(fx.window());
    QLineEdit* credit = fx.control<QLineEdit>(u"Text9"_qs);
    QVERIFY(!speak->isVisible());

    FakeVoice ready(true);
    lesson::Voice::install(&ready);
    QVERIFY(speak->isVisible());
    QVERIFY(!credit->isVisible());
    fx.click(speak);
    QCOMPARE(ready.said.size(), 1);

    lesson::Voice::install(nullptr);
    QVERIFY(!speak->isVisible());
    QVERIFY(credit->isVisible());

    FakeVoice later(false);
    lesson::Voice::install(&later);
    QVERIFY(!speak->isVisible());
    later.becomeReady();
    QVERIFY(speak->isVisible());
}

// もう一度 takes the place of 読み上げ at the end of a round of the connection practice.
void TestReadAloud::gives_way_to_the_control_in_its_place() {
    FakeVoice voice(true);
    lesson::Voice::install(&voice);
    QWidget window;
    auto* speak = new QPushButton(&window);
    auto* again = new QPushButton(&window);
    auto* credit = new QLabel(u"credit"_qs, &window);
    again->hide();
    controls::FuriganaLayout layout(window, {100, 100}, {});
    new controls::ReadAloud(speak, {}, again, &layout, credit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(speak->isVisible());
    QVERIFY(!credit->isVisible());
    again->show();
    QVERIFY(!speak->isVisible());
    QVERIFY(credit->isVisible());
    again->hide();
    QVERIFY(speak->isVisible());
}

enum class Voiced { None, NotReady, Ready };
Q_DECLARE_METATYPE(Voiced)

void TestReadAloud::one_credit_at_a_time_data() {
    QTest::addColumn<bool>("furigana");
    QTest::addColumn<Voiced>("voiced");
    QTest::newRow("ふりがな, no voice") << true << Voiced::None;
    // The desktop's voice comes after the window, not ready at first.
    QTest::newRow("ふりがな, a voice not ready yet") << true << Voiced::NotReady;
    QTest::newRow("ふりがな, a ready voice") << true << Voiced::Ready;
    QTest::newRow("no ふりがな, no voice") << false << Voiced::None;
    QTest::newRow("no ふりがな, a voice not ready yet") << false << Voiced::NotReady;
    QTest::newRow("no ふりがな, a ready voice") << false << Voiced::Ready;
}

// The practice's credit shows as the plain box or, with ふりがな, as its words with their
// readings, and never both; the box gives way to 読み上げ, which stands over it.
void TestReadAloud::one_credit_at_a_time() {
    QFETCH(bool, furigana);
    QFETCH(Voiced, voiced);
    FakeVoice voice(voiced == Voiced::Ready);
    PracticeFixture fx({8350});
    fx.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fx.window()));
    fx.window().setFurigana(furigana);
    bool installed = voiced != Voiced::None;
    if (installed) lesson::Voice::install(&voice);
    const QLineEdit* credit = fx.control<QLineEdit>(u"Text9"_qs);
    const QPushButton* speak = speak_button(fx.window());
    const auto check = [&](const char* when) {
        const bool on = fx.window().furigana();
        const auto* marked = fx.window().findChild<QLabel*>(u"Text9Furigana"_qs);
        const bool marked_shown = marked && marked->isVisible();
        QVERIFY2(!(marked_shown && credit->isVisible()), when);
        QVERIFY2(marked_shown == on, when);
        QVERIFY2(credit->isVisible() == (!on && !speak->isVisible()), when);
        QVERIFY2(speak->isVisible() == (installed && voice.ready()), when);
        // Whichever credit shows stands clear of every button, 入　　力 above all.
        for (const QWidget* shown :
             {static_cast<const QWidget*>(credit), static_cast<const QWidget*>(marked)}) {
            if (!shown || !shown->isVisible()) continue;
            for (const QPushButton* button : fx.window().findChildren<QPushButton*>()) {
                if (!button->isVisible() || !button->geometry().intersects(shown->geometry()))
                    continue;
                QFAIL(qPrintable(u"%1: %2 stands over %3"_qs.arg(
                    QString::fromUtf8(when), shown->objectName(), button->objectName())));
            }
        }
    };
    check("as the window opens");
    if (voiced == Voiced::NotReady) {
        voice.becomeReady();
        check("once the voice is ready");
    }
    fx.window().setFurigana(!furigana);
    check("ふりがな switched");
    fx.window().setFurigana(furigana);
    check("ふりがな switched back");
    lesson::Voice::install(nullptr);
    installed = false;
    check("the voice gone");
}

QTEST_MAIN(TestReadAloud)
#include "tst_read_aloud.moc"
