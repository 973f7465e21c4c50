#pragma once

#include <QObject>
#include <QString>

namespace lesson {

// What a voice says for a text a window shows: the units as words (15V → 15ボルト, mA →
// ミリアンペア), the marks by their names (○ まる, △ さんかく, × ばつ), the signs of the terminals
// and of the worked reading (－ マイナス, ＝ は, ÷ わる, 〜 から) and the full-width digits and
// point as a number is read. A letter after a kanji or katakana names a part (豆電球A) and stays,
// after a kanji's reading in braces too (豆電球{まめでんきゅう}A).
QString spoken(const QString& shown);

// A voice the program may read its texts with. There is at most one, installed by the program
// where the system has a Japanese one (a browser's speechSynthesis, a desktop's text-to-speech
// engine); the windows offer to read aloud only while it is ready, and where none is installed
// they look as they always have.
class Voice : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether it can speak Japanese now: a browser's voices may arrive after the page has loaded.
    virtual bool ready() const = 0;
    virtual bool speaking() const = 0;
    // Says `text`, cutting off whatever it was saying.
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    // Whether it reads kanji. One that knows only kana is given the readings the texts carry.
    virtual bool readsKanji() const { return true; }

    // The program's voice, or none.
    static Voice* installed();
    // Makes `voice` the program's (nullptr for none); it does not take ownership. The windows
    // made before hear of it through announcer().
    static void install(Voice* voice);

signals:
    void readyChanged(bool ready);
};

// Tells the windows of a voice installed after they were made: the desktop's is made once the
// first window is on the screen, so that the window does not wait for the engines to be listed.
class VoiceAnnouncer : public QObject {
    Q_OBJECT

public:
    static VoiceAnnouncer& instance();

signals:
    void installed(lesson::Voice* voice);
};

}  // namespace lesson
