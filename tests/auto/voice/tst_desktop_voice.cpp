#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "practice_fixture.h"
#include "voice/desktop_voice.h"

// The desktop's text-to-speech as the program's voice, with Qt's real engines: where none offers
// Japanese (a desktop without speech-dispatcher, as CI is) there is no 読み上げ and the practice
// looks exactly as it does with no voice at all; where one does, the button comes once the engine
// has told its voices, and says the texts with it.
class TestDesktopVoice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        use_fusion_style();
        steady_caret();
    }
    void cleanup() { lesson::Voice::install(nullptr); }
    void no_japanese_voice_data();
    void no_japanese_voice();
    void speaks_where_the_desktop_has_a_japanese_voice();
};

namespace {

// What the practice shows, drawn as it stands.
QImage picture(PracticeFixture& practice) {
    practice.window().show();
    if (!QTest::qWaitForWindowExposed(&practice.window())) return {};
    return practice.window().grab().toImage();
}

// Long enough for speech-dispatcher to start and list its voices.
constexpr int kOpening = 15000;

}  // namespace

void TestDesktopVoice::no_japanese_voice_data() {
    QTest::addColumn<QStringList>("engines");
    QTest::addColumn<bool>("desktop");  // the desktop's own engines, which may speak Japanese

    QTest::newRow("no engine") << QStringList{} << false;
    QTest::newRow("an engine Qt does not have") << QStringList{u"no-such-engine"_qs} << false;
    QTest::newRow("the desktop's engines") << QTextToSpeech::availableEngines() << true;
}

void TestDesktopVoice::no_japanese_voice() {
    QFETCH(QStringList, engines);
    QFETCH(bool, desktop);
    QImage without;
    {
        PracticeFixture practice({8350});
        without = picture(practice);
    }
    QVERIFY(!without.isNull());

    voice::DesktopVoice voice(engines);
    QSignalSpy opened(&voice, &voice::DesktopVoice::opened);
    lesson::Voice::install(&voice);
    PracticeFixture practice({8350});
    QVERIFY(!opened.isEmpty() || opened.wait(kOpening));
    if (desktop && voice.ready()) QSKIP("This desktop has a Japanese voice.");
    QVERIFY(!voice.ready());
    QVERIFY(voice.engine().isEmpty());
    QVERIFY(!practice.control(u"Speak"_qs)->isVisible());
    QVERIFY(practice.control<QLineEdit>(u"Text9"_qs)->isVisible());
    const QImage with = picture(practice);
    QCOMPARE(with, without);
    // A click that reaches it anyway says nothing and breaks nothing.
    voice.say(u"読み上げ"_qs);
    QVERIFY(!voice.speaking());
}

void TestDesktopVoice::speaks_where_the_desktop_has_a_japanese_voice() {
    voice::DesktopVoice voice;
    QSignalSpy ready(&voice, &lesson::Voice::readyChanged);
    QSignalSpy opened(&voice, &voice::DesktopVoice::opened);
    // Not at once: the engines open once the program's event loop runs.
    QVERIFY(!voice.ready());
    lesson::Voice::install(&voice);
    PracticeFixture practice({8350});
    QPushButton* speak = practice.control(u"Speak"_qs);
    practice.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&practice.window()));
    QVERIFY(!opened.isEmpty() || opened.wait(kOpening));
    if (!voice.ready()) QSKIP("No engine of this desktop has a Japanese voice.");
    QCOMPARE(ready.size(), 1);
    QCOMPARE(ready.first().first().toBool(), true);
    QVERIFY(!voice.engine().isEmpty());
    qInfo("Speaking with %s, voice %s, %s", qPrintable(voice.engine()),
          qPrintable(voice.voiceName()), voice.readsKanji() ? "kanji" : "kana only");
    QVERIFY(speak->isVisible());
    QVERIFY(!practice.control<QLineEdit>(u"Text9"_qs)->isVisible());

    PracticeFixture::click(speak);
    QTRY_VERIFY_WITH_TIMEOUT(voice.speaking(), 5000);
    PracticeFixture::click(speak);
    QTRY_VERIFY_WITH_TIMEOUT(!voice.speaking(), 5000);
    QVERIFY(voice.ready());
}

QTEST_MAIN(TestDesktopVoice)
#include "tst_desktop_voice.moc"
