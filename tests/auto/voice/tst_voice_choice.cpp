/*
 * Checks which voice voice::choose picks from a list of offers, each an engine, a voice name and a
 * locale. The rows of choose_data() pin down an order of preference: the language must be
 * Japanese, then a voice that reads kanji wins, then a plain voice over a variant with a + in its
 * name, then the earlier offer. choose() compares the place picked and asks voice::reads_kanji
 * about that offer.
 */
#include <QTest>
#include <vector>

#include "voice/choice.h"

using voice::Offer;
using Offers = std::vector<Offer>;
// Lets a list of offers be a column of the test table, which keeps its values by meta-type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Offers)

// The voice 読み上げ speaks with, out of what the desktop's engines offer: a Japanese one, and of
// those one that reads kanji, and of eSpeak NG's the voice itself before its odd variants.
class TestVoiceChoice : public QObject {
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
};

namespace {

const QLocale kJapan(QLocale::Japanese, QLocale::Japan);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

}  // namespace

void TestVoiceChoice::choose_data() {
    QTest::addColumn<Offers>("offers");
    QTest::addColumn<int>("chosen");  // its place among the offers; -1 for none
    QTest::addColumn<bool>("readsKanji");

    // Where nothing is chosen the last column is not looked at, so its value has no meaning.
    QTest::newRow("no engine") << Offers{} << -1 << true;
    QTest::newRow("English voices only")
        << Offers{{u"flite"_qs, u"kal16"_qs, kEnglish}, {u"speechd"_qs, u"English"_qs, kEnglish}}
        << -1 << true;
    // The locale says what a voice speaks, not its name.
    QTest::newRow("a voice named Japanese that speaks English")
        << Offers{{u"speechd"_qs, u"Japanese"_qs, kEnglish}} << -1 << true;
    QTest::newRow("eSpeak NG's voice before its variants")
        << Offers{{u"speechd"_qs, u"English"_qs, kEnglish},
                  {u"speechd"_qs, u"Japanese+Demonic"_qs, kJapan},
                  {u"speechd"_qs, u"Japanese"_qs, kJapan},
                  {u"speechd"_qs, u"Japanese+Adam"_qs, kJapan}}
        << 2 << false;
    // The second name begins with a small letter. If that made it pass for a voice that reads
    // kanji, it would win and the place would be 1.
    QTest::newRow("only variants: the first")
        << Offers{{u"speechd"_qs, u"Japanese+Alex"_qs, kJapan},
                  {u"speechd"_qs, u"japanese+Auntie"_qs, kJapan}}
        << 0 << false;
    QTest::newRow("a voice that reads kanji before eSpeak NG's")
        << Offers{{u"speechd"_qs, u"Japanese"_qs, kJapan},
                  {u"winrt"_qs, u"Microsoft Haruka"_qs, kJapan}}
        << 1 << true;
    QTest::newRow("speech-dispatcher's other Japanese voices read kanji")
        << Offers{{u"speechd"_qs, u"Japanese"_qs, kJapan}, {u"speechd"_qs, u"mei"_qs, kJapan}} << 1
        << true;
    // Reading kanji weighs more than being a plain voice: mei+happy wins although it is a variant
    // and comes second.
    QTest::newRow("a variant that reads kanji before eSpeak NG's voice")
        << Offers{{u"speechd"_qs, u"Japanese"_qs, kJapan}, {u"speechd"_qs, u"mei+happy"_qs, kJapan}}
        << 1 << true;
    QTest::newRow("of two alike, the first offered")
        << Offers{{u"macos"_qs, u"Kyoko"_qs, kJapan}, {u"macos"_qs, u"Otoya"_qs, kJapan}} << 0
        << true;
    // Only the language counts, not the territory of the locale.
    QTest::newRow("Japanese spoken elsewhere than Japan")
        << Offers{{u"flite"_qs, u"kal16"_qs, kEnglish},
                  {u"sapi"_qs, u"Haruka"_qs, QLocale(QLocale::Japanese, QLocale::UnitedStates)}}
        << 1 << true;
}

void TestVoiceChoice::choose() {
    QFETCH(Offers, offers);
    QFETCH(int, chosen);
    QFETCH(bool, readsKanji);
    const std::optional<std::size_t> choice = voice::choose(offers);
    // Turns no choice into -1, so that one column can hold both outcomes.
    QCOMPARE(choice ? static_cast<int>(*choice) : -1, chosen);
    if (choice) QCOMPARE(voice::reads_kanji(offers[*choice]), readsKanji);
}

QTEST_GUILESS_MAIN(TestVoiceChoice)
#include "tst_voice_choice.moc"
