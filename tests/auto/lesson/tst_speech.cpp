#include <QTest>

#include "lesson/speech.h"

// What a voice is given to say for a text a window shows: a Japanese voice reads a bare "V" as
// the letter and a "－" not at all, so each unit and sign goes to it as a word.
class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void spoken_data();
    void spoken();
};

void TestSpeech::spoken_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");

    QTest::newRow("volts after a number") << u"15Vの－端子"_qs << u"15ボルトのマイナス端子"_qs;
    QTest::newRow("plus terminal") << u"＋端子"_qs << u"プラス端子"_qs;
    QTest::newRow("milliamperes before amperes")
        << u"50mAと5A"_qs << u"50ミリアンペアと5アンペア"_qs;
    QTest::newRow("units named alone") << u"mAとAを取りちがえています。1A＝1000mAです。"_qs
                                       << u"ミリアンペアとアンペアを取りちがえています。"
                                          "1アンペアは1000ミリアンペアです。"_qs;
    QTest::newRow("a range of readings")
        << u"8.30〜8.40Vなら正解です。"_qs << u"8.30から8.40ボルトなら正解です。"_qs;
    QTest::newRow("unit in parentheses") << u"目盛り（10V）から"_qs << u"目盛り（10ボルト）から"_qs;
    QTest::newRow("smallest division")
        << u"最小目盛り＝15V÷30＝0.5V"_qs << u"最小目盛りは15ボルトわる30は0.5ボルト"_qs;
    QTest::newRow("arrow and colon")
        << u"15Vの－端子：0〜15の段で読む"_qs << u"15ボルトのマイナス端子、0から15の段で読む"_qs;
    QTest::newRow("result of the count")
        << u"間を10等分して7つ分 → 8.35V"_qs << u"間を10等分して7つ分 、 8.35ボルト"_qs;
    QTest::newRow("marks") << u"○△×"_qs << u"まるさんかくばつ"_qs;
    QTest::newRow("mark before a caption")
        << u"×　正しい読みは 8.35V"_qs << u"ばつ　正しい読みは 8.35ボルト"_qs;
    QTest::newRow("full-width number") << u"１．５０Ｖ"_qs << u"1.50Ｖ"_qs;
    QTest::newRow("full-width point alone stays") << u"．"_qs << u"．"_qs;
    // A letter after a kanji names a part of the circuit; it is said as the letter.
    QTest::newRow("part's name") << u"豆電球Aと抵抗器B"_qs << u"豆電球Aと抵抗器B"_qs;
    QTest::newRow("letter in a word") << u"VA"_qs << u"VA"_qs;
    // A text marked with its readings, as a voice that reads only kana is given it.
    QTest::newRow("part's name after a reading")
        << u"豆電球{まめでんきゅう}Aと抵抗器{ていこうき}B"_qs
        << u"豆電球{まめでんきゅう}Aと抵抗器{ていこうき}B"_qs;
    QTest::newRow("unit after braces that follow no kanji")
        << u"ね{いいえ}A"_qs << u"ね{いいえ}アンペア"_qs;
    QTest::newRow("lines end as sentences")
        << u"問題1\n5Aの－端子"_qs << u"問題1。5アンペアのマイナス端子"_qs;
    QTest::newRow("a sentence is ended once")
        << u"正解です。\n15Vの－端子"_qs << u"正解です。15ボルトのマイナス端子"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void TestSpeech::spoken() {
    QFETCH(QString, shown);
    QFETCH(QString, said);
    QCOMPARE(lesson::spoken(shown), said);
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
