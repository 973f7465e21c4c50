/*
 * Opens the text-to-speech engines on a worker thread, picks one Japanese voice among them and
 * speaks with it. Requests cross to that thread as queued calls, and what it finds comes back as
 * queued signals, so the state the front object answers from is touched on its own thread only. A
 * failure of the speaking engine starts a new search, which ends in another voice or in none.
 */
#include "voice/desktop_voice.h"

#include <QVoice>
#include <memory>
#include <tuple>
#include <vector>

#include "voice/choice.h"

namespace voice {

// The engines, on the voice's thread: opens them, chooses a voice and speaks with it.
class Engines : public QObject {
    Q_OBJECT

public:
    // Runs on the worker thread, so the engines made here belong to it. The first search comes
    // before `opened`, so a listener hears of the choice first.
    void open(const QStringList& names) {
        for (const QString& name : names) {
            auto engine = std::make_unique<QTextToSpeech>(name);
            connect(engine.get(), &QTextToSpeech::stateChanged, this, &Engines::changed);
            engines_.push_back(std::move(engine));
        }
        look();
        emit opened();
    }

    void say(const QString& text) {
        if (!speaker_) return;
        speaker_->stop();
        speaker_->say(text);
    }

    void stop() {
        if (speaker_) speaker_->stop();
    }

signals:
    void chosen(const QString& engine, const QString& voice, bool readsKanji);
    void spoke(bool speaking);
    void opened();

private:
    void changed(QTextToSpeech::State state) {
        // Other engines change state too, but only the speaking one's state is passed on.
        if (sender() == speaker_) emit spoke(state == QTextToSpeech::Speaking);
        // An engine may report its voices late, and the one that speaks may fail.
        look();
    }

    void look() {
        // A voice once chosen stays, whatever its engine does, until the engine fails.
        if (speaker_ && speaker_->state() != QTextToSpeech::Error) return;
        // Remembered so that losing a voice is told once, while finding none again stays silent.
        QTextToSpeech* had = speaker_;
        speaker_ = nullptr;
        std::vector<Offer> offers;
        // Filled in step with `offers`, so the index chosen there finds the engine and voice here.
        std::vector<std::pair<QTextToSpeech*, QVoice>> voices;
        for (const auto& engine : engines_) {
            if (engine->state() == QTextToSpeech::Error) continue;
            // Qt lists the voices of the engine's present language only: each Japanese one in
            // turn.
            for (const QLocale& locale : engine->availableLocales()) {
                if (locale.language() != QLocale::Japanese) continue;
                engine->setLocale(locale);
                for (const QVoice& v : engine->availableVoices()) {
                    offers.push_back({engine->engine(), v.name(), v.locale()});
                    voices.emplace_back(engine.get(), v);
                }
            }
        }
        if (const std::optional<std::size_t> choice = choose(offers)) {
            QVoice voice;
            std::tie(speaker_, voice) = voices[*choice];
            // The search left the engine at the last Japanese locale it tried, which need not be
            // this voice's.
            speaker_->setLocale(voice.locale());
            speaker_->setVoice(voice);
            emit chosen(speaker_->engine(), voice.name(), reads_kanji(offers[*choice]));
        } else if (had) {
            emit chosen({}, {}, true);
        }
    }

    std::vector<std::unique_ptr<QTextToSpeech>> engines_;
    // Points into `engines_` without owning; null while no voice is chosen.
    QTextToSpeech* speaker_ = nullptr;
};

// `Engines` gets no parent, since Qt does not move an object with a parent to another thread.
DesktopVoice::DesktopVoice(QStringList engines, QObject* parent)
    : lesson::Voice(parent), engines_(new Engines) {
    engines_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, engines_, &QObject::deleteLater);
    connect(engines_, &Engines::chosen, this, &DesktopVoice::chosen);
    connect(engines_, &Engines::spoke, this, &DesktopVoice::spoke);
    connect(engines_, &Engines::opened, this, &DesktopVoice::opened);
    thread_.start(QThread::LowPriority);
    QMetaObject::invokeMethod(engines_, [e = engines_, engines] { e->open(engines); });
}

// The blocking call waits its turn behind calls already queued, and the thread must have ended
// before its QThread member is destroyed.
DesktopVoice::~DesktopVoice() {
    // Silent before the program is gone; the engines close on their own thread.
    QMetaObject::invokeMethod(engines_, &Engines::stop, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void DesktopVoice::say(const QString& text) {
    if (!ready_) return;
    QMetaObject::invokeMethod(engines_, [e = engines_, text] { e->say(text); });
}

void DesktopVoice::stop() { QMetaObject::invokeMethod(engines_, &Engines::stop); }

void DesktopVoice::chosen(const QString& engine, const QString& voice, bool readsKanji) {
    engine_ = engine;
    voiceName_ = voice;
    readsKanji_ = readsKanji;
    // A change from one voice to another updates the names above but emits nothing, as readiness
    // stays the same.
    if (const bool now = !engine.isEmpty(); now != ready_) {
        ready_ = now;
        // With no speaker left, no later state change would clear this.
        if (!ready_) speaking_ = false;
        emit readyChanged(ready_);
    }
}

void DesktopVoice::spoke(bool speaking) { speaking_ = speaking; }

}  // namespace voice

#include "desktop_voice.moc"
