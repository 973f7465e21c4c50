/*
 * Checks the functions that handle texts with readings in braces after the kanji. Each row of
 * parse_data gives one marked text and what four functions must make of it: the runs from parse,
 * the bare text from plain, the kanji left without a reading from unread_kanji, and the spoken
 * form from as_read. Two smaller tables check that plain leaves unmarked texts alone and that
 * mark_words adds readings from a word list.
 */
#include <QTest>

#include "controls/ruby.h"

using ruby::Run;
using Runs = std::vector<Run>;
// Lets a whole vector of runs travel as one table column; QFETCH needs the type known to QVariant.
Q_DECLARE_METATYPE(Runs)

class RubyTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QString>("marked");
        // A run is a base text and the kana over it. Empty kana means plain text, and neighbouring
        // characters without a reading share one run.
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<QString>("plain");
        // Kanji that no reading covers, without the kana around them.
        QTest::addColumn<QString>("unread");
        // As a voice that knows only kana is given it: every kanji that has its reading said by
        // the reading, nothing else changed.
        QTest::addColumn<QString>("read");

        QTest::newRow("kana only") << u"つなぎましょう。"_qs << Runs{{u"つなぎましょう。"_qs, {}}}
                                   << u"つなぎましょう。"_qs << QString() << u"つなぎましょう。"_qs;
        QTest::newRow("empty") << QString() << Runs{} << QString() << QString() << QString();
        QTest::newRow("one run, nothing else")
            << u"端子{たんし}"_qs << Runs{{u"端子"_qs, u"たんし"_qs}} << u"端子"_qs << QString()
            << u"たんし"_qs;
        // The sign in front is not kanji, so it stays in a run of its own and the reading covers
        // 端子 alone.
        QTest::newRow("the reading takes only the kanji before it")
            << u"－端子{たんし}につなぐ"_qs
            << Runs{{u"－"_qs, {}}, {u"端子"_qs, u"たんし"_qs}, {u"につなぐ"_qs, {}}}
            << u"－端子につなぐ"_qs << QString() << u"－たんしにつなぐ"_qs;
        QTest::newRow("several runs with okurigana between")
            << u"目{め}盛{も}りを読{よ}む"_qs
            << Runs{{u"目"_qs, u"め"_qs},
                    {u"盛"_qs, u"も"_qs},
                    {u"りを"_qs, {}},
                    {u"読"_qs, u"よ"_qs},
                    {u"む"_qs, {}}}
            << u"目盛りを読む"_qs << QString() << u"めもりをよむ"_qs;
        QTest::newRow("one reading over a run of several kanji")
            << u"最小目盛{さいしょうめも}り"_qs
            << Runs{{u"最小目盛"_qs, u"さいしょうめも"_qs}, {u"り"_qs, {}}} << u"最小目盛り"_qs
            << QString() << u"さいしょうめもり"_qs;
        // 々 is not a kanji itself, yet it must count as one here: otherwise the braces would
        // follow a non-kanji and be left as text.
        QTest::newRow("the repeat mark belongs to its run")
            << u"時々{ときどき}"_qs << Runs{{u"時々"_qs, u"ときどき"_qs}} << u"時々"_qs << QString()
            << u"ときどき"_qs;
        // A kanji without a reading does not start a new run: 測 stays together with the kana
        // around it, and only the unread column picks it out.
        QTest::newRow("kanji with no braces stay unread")
            << u"電圧{でんあつ}を測る"_qs << Runs{{u"電圧"_qs, u"でんあつ"_qs}, {u"を測る"_qs, {}}}
            << u"電圧を測る"_qs << u"測"_qs << u"でんあつを測る"_qs;
        QTest::newRow("braces after kana are text")
            << u"ね{いいえ}"_qs << Runs{{u"ね{いいえ}"_qs, {}}} << u"ね{いいえ}"_qs << QString()
            << u"ね{いいえ}"_qs;
        // With no closing brace nothing is taken as a reading, so the text stays whole in one run
        // and 電圧 is reported as unread.
        QTest::newRow("braces never closed are text")
            << u"電圧{でんあつ"_qs << Runs{{u"電圧{でんあつ"_qs, {}}} << u"電圧{でんあつ"_qs
            << u"電圧"_qs << u"電圧{でんあつ"_qs;
        QTest::newRow("empty braces are text") << u"電圧{}"_qs << Runs{{u"電圧{}"_qs, {}}}
                                               << u"電圧{}"_qs << u"電圧"_qs << u"電圧{}"_qs;
        QTest::newRow("a closing brace alone is text")
            << u"3}V"_qs << Runs{{u"3}V"_qs, {}}} << u"3}V"_qs << QString() << u"3}V"_qs;
        // The first braces use up 電, so the second pair has no kanji before it and stays as text,
        // braces included.
        QTest::newRow("a reading may not swallow the next markup")
            << u"電{でん}{あつ}"_qs << Runs{{u"電"_qs, u"でん"_qs}, {u"{あつ}"_qs, {}}}
            << u"電{あつ}"_qs << QString() << u"でん{あつ}"_qs;
        QTest::newRow("lines stay apart")
            << u"針{はり}\n止{と}まる"_qs
            << Runs{{u"針"_qs, u"はり"_qs}, {u"\n"_qs, {}}, {u"止"_qs, u"と"_qs}, {u"まる"_qs, {}}}
            << u"針\n止まる"_qs << QString() << u"はり\nとまる"_qs;
        QTest::newRow("kana, a unit and signs around a run")
            << u"15Vの－端子{たんし}＋"_qs
            << Runs{{u"15Vの－"_qs, {}}, {u"端子"_qs, u"たんし"_qs}, {u"＋"_qs, {}}}
            << u"15Vの－端子＋"_qs << QString() << u"15Vの－たんし＋"_qs;
        QTest::newRow("a part's letter after a reading")
            << u"豆電球{まめでんきゅう}A"_qs
            << Runs{{u"豆電球"_qs, u"まめでんきゅう"_qs}, {u"A"_qs, {}}} << u"豆電球A"_qs
            << QString() << u"まめでんきゅうA"_qs;
    }

    void parse() {
        QFETCH(QString, marked);
        QFETCH(Runs, runs);
        QFETCH(QString, plain);
        QFETCH(QString, unread);
        QFETCH(QString, read);
        const Runs parsed = ruby::parse(marked);
        // Must come before the loop: a failed QCOMPARE leaves the function, so parsed is not
        // indexed past its end when it has fewer runs than expected.
        QCOMPARE(parsed.size(), runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            QCOMPARE(parsed[i].base, runs[i].base);
            QCOMPARE(parsed[i].kana, runs[i].kana);
        }
        QCOMPARE(ruby::plain(marked), plain);
        QCOMPARE(ruby::unread_kanji(marked), unread);
        QCOMPARE(ruby::as_read(marked), read);
    }

    // A text with no markup is what the windows show today: plain must leave it as it is.
    void plain_keeps_unmarked_texts_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("the quiz's question") << u"測っている電圧は、どれだけですか？"_qs;
        QTest::newRow("a range") << u"－端子 3V"_qs;
        QTest::newRow("ideographic spaces") << u"終　了"_qs;
    }
    void plain_keeps_unmarked_texts() {
        QFETCH(QString, text);
        QCOMPARE(ruby::plain(text), text);
    }

    // Names made elsewhere, read where they stand in a text, and nowhere else.
    void mark_words_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a name and its letter")
            << u"豆電球Aに流{なが}れる"_qs << u"豆電球{まめでんきゅう}Aに流{なが}れる"_qs;
        QTest::newRow("two names")
            << u"抵抗器Bと電池"_qs << u"抵抗器{ていこうき}Bと電池{でんち}"_qs;
        // Marking a text that already has its readings must not add them a second time.
        QTest::newRow("already read") << u"電池{でんち}の＋極"_qs << u"電池{でんち}の＋極"_qs;
        // 電池 inside 乾電池 is another word, which the list does not know.
        QTest::newRow("inside a longer word") << u"乾電池"_qs << u"乾電池"_qs;
        QTest::newRow("none") << u"スイッチ"_qs << u"スイッチ"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void mark_words() {
        QFETCH(QString, marked);
        QFETCH(QString, expected);
        // The list for every row. A word counts only where it is the whole run of kanji: 豆電球 is
        // found before the letter A, but 電池 is not found inside 乾電池.
        static const ruby::Word kWords[] = {
            {u"豆電球", u"まめでんきゅう"}, {u"抵抗器", u"ていこうき"}, {u"電池", u"でんち"}};
        QCOMPARE(ruby::mark_words(marked, kWords), expected);
    }
};

QTEST_GUILESS_MAIN(RubyTest)
#include "tst_ruby.moc"
