#pragma once

#include <QStringList>
#include <QTextToSpeech>
#include <QVoice>
#include <memory>
#include <vector>

#include "lesson/speech.h"

namespace voice {

// The desktop's text-to-speech, as the program's voice: ready once one of the engines offers a
// Japanese voice, and never where none does, so that such a desktop shows no 読み上げ at all.
// The engines are opened after the windows are up (speech-dispatcher may have to be started
// first) and may take their time to report their voices: each change of an engine's state looks
// at what all of them offer again, and readyChanged tells the windows, as a browser's voices do.
class DesktopVoice : public lesson::Voice {
    Q_OBJECT

public:
    // Looks among `engines`, in their order; by default every engine Qt has.
    explicit DesktopVoice(QStringList engines = QTextToSpeech::availableEngines(),
                          QObject* parent = nullptr);
    ~DesktopVoice() override;

    bool ready() const override;
    bool speaking() const override;
    void say(const QString& text) override;
    void stop() override;
    bool readsKanji() const override { return readsKanji_; }

    // The engine and the voice chosen, for the log and the tests; empty while there is none.
    QString engine() const;
    QString voiceName() const { return voice_.name(); }

private:
    void open();
    void look();

    QStringList engineNames_;
    std::vector<std::unique_ptr<QTextToSpeech>> engines_;
    QTextToSpeech* speaker_ = nullptr;
    QVoice voice_;
    bool readsKanji_ = true;
    bool reported_ = false;  // what readyChanged last said
};

}  // namespace voice
