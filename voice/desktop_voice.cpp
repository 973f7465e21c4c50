#include "voice/desktop_voice.h"

#include <QTimer>
#include <tuple>

#include "voice/choice.h"

namespace voice {

DesktopVoice::DesktopVoice(QStringList engines, QObject* parent)
    : lesson::Voice(parent), engineNames_(std::move(engines)) {
    // Opening speech-dispatcher may start it and wait for it: not before the window shows.
    QTimer::singleShot(0, this, &DesktopVoice::open);
}

DesktopVoice::~DesktopVoice() {
    if (speaking()) speaker_->stop();
}

void DesktopVoice::open() {
    for (const QString& name : engineNames_) {
        auto engine = std::make_unique<QTextToSpeech>(name);
        connect(engine.get(), &QTextToSpeech::stateChanged, this, &DesktopVoice::look);
        engines_.push_back(std::move(engine));
    }
    look();
}

void DesktopVoice::look() {
    // A voice once chosen stays, whatever its engine does, until the engine fails.
    if (speaker_ && speaker_->state() != QTextToSpeech::Error) return;
    speaker_ = nullptr;
    voice_ = QVoice();
    readsKanji_ = true;
    std::vector<Offer> offers;
    std::vector<std::pair<QTextToSpeech*, QVoice>> voices;
    for (const auto& engine : engines_) {
        if (engine->state() == QTextToSpeech::Error) continue;
        // Qt lists the voices of the engine's present language only: each Japanese one in turn.
        for (const QLocale& locale : engine->availableLocales()) {
            if (locale.language() != QLocale::Japanese) continue;
            engine->setLocale(locale);
            for (const QVoice& v : engine->availableVoices()) {
                offers.push_back({engine->engine(), v.name(), v.locale()});
                voices.emplace_back(engine.get(), v);
            }
        }
    }
    if (const std::optional<std::size_t> chosen = choose(offers)) {
        std::tie(speaker_, voice_) = voices[*chosen];
        readsKanji_ = reads_kanji(offers[*chosen]);
        speaker_->setLocale(voice_.locale());
        speaker_->setVoice(voice_);
    }
    if (ready() != reported_) {
        reported_ = ready();
        emit readyChanged(reported_);
    }
}

bool DesktopVoice::ready() const { return speaker_ != nullptr; }

bool DesktopVoice::speaking() const {
    return speaker_ && speaker_->state() == QTextToSpeech::Speaking;
}

void DesktopVoice::say(const QString& text) {
    if (!speaker_) return;
    speaker_->stop();
    speaker_->say(text);
}

void DesktopVoice::stop() {
    if (speaker_) speaker_->stop();
}

QString DesktopVoice::engine() const { return speaker_ ? speaker_->engine() : QString(); }

}  // namespace voice
