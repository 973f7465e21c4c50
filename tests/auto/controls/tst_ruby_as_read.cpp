#include <QTest>

#include "controls/ruby.h"

// A marked text as a voice that knows only kana is given it: every kanji that has its reading
// said by the reading, nothing else changed.
class TestRubyAsRead : public QObject {
    Q_OBJECT

private slots:
    void as_read_data();
    void as_read();
};

void TestRubyAsRead::as_read_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("read");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("kana and signs only")
        << u"つなぎましょう。－＋"_qs << u"つなぎましょう。－＋"_qs;
    QTest::newRow("a run between kana and signs")
        << u"15Vの－端子{たんし}につなぐ"_qs << u"15Vの－たんしにつなぐ"_qs;
    QTest::newRow("okurigana between runs") << u"目{め}盛{も}りを読{よ}む"_qs << u"めもりをよむ"_qs;
    QTest::newRow("one reading over several kanji")
        << u"最小目盛{さいしょうめも}り"_qs << u"さいしょうめもり"_qs;
    QTest::newRow("kanji without a reading stay")
        << u"電圧{でんあつ}を測る"_qs << u"でんあつを測る"_qs;
    QTest::newRow("braces that are not markup stay")
        << u"ね{いいえ}と電圧{でんあつ"_qs << u"ね{いいえ}と電圧{でんあつ"_qs;
    QTest::newRow("lines stay apart") << u"針{はり}\n止{と}まる"_qs << u"はり\nとまる"_qs;
    QTest::newRow("a part's letter after a reading")
        << u"豆電球{まめでんきゅう}A"_qs << u"まめでんきゅうA"_qs;
}

void TestRubyAsRead::as_read() {
    QFETCH(QString, marked);
    QFETCH(QString, read);
    QCOMPARE(ruby::as_read(marked), read);
}

QTEST_GUILESS_MAIN(TestRubyAsRead)
#include "tst_ruby_as_read.moc"
