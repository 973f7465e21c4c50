#pragma once

#include <QString>
#include <QStringList>
#include <QTextToSpeech>
#include <QThread>

#include "lesson/speech.h"

namespace voice {

class Engines;

// The desktop's text-to-speech, as the program's voice: ready once one of the engines offers a
// Japanese voice, and never where none does, so that such a desktop shows no 読み上げ at all.
// Qt's speech-dispatcher engine takes seconds to open (it asks for every voice of every
// language), so the engines live on a thread of their own and the windows never wait for them:
// what they offer and whether they speak comes back here as it changes, and readyChanged tells
// the windows, as a browser's voices arrive after its page has loaded.
class DesktopVoice : public lesson::Voice {
    Q_OBJECT

public:
    // Looks among `engines`, in their order; by default every engine Qt has.
    explicit DesktopVoice(QStringList engines = QTextToSpeech::availableEngines(),
                          QObject* parent = nullptr);
    ~DesktopVoice() override;

    bool ready() const override { return ready_; }
    bool speaking() const override { return speaking_; }
    void say(const QString& text) override;
    void stop() override;
    bool readsKanji() const override { return readsKanji_; }

    // The engine and the voice chosen, for the log and the tests; empty while there is none.
    QString engine() const { return engine_; }
    QString voiceName() const { return voiceName_; }

signals:
    // Every engine has been opened and asked for its voices, whether or not one speaks Japanese.
    void opened();

private:
    void chosen(const QString& engine, const QString& voice, bool readsKanji);
    void spoke(bool speaking);

    QThread thread_;
    Engines* engines_;
    bool ready_ = false;
    // As the engine last told it: a press before it has begun says the text afresh, which does
    // no harm.
    bool speaking_ = false;
    bool readsKanji_ = true;
    QString engine_;
    QString voiceName_;
};

}  // namespace voice
