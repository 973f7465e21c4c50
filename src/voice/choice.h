#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <span>

// Which of the desktop's text-to-speech voices reads the program's texts, decided over plain data
// so that the rule can be tried without an engine: the engines differ from desktop to desktop,
// and most have no Japanese voice at all.
namespace voice {

// One voice an engine offers.
struct Offer {
    QString engine;
    QString name;
    QLocale locale;
};

// Whether the voice reads kanji. eSpeak NG's Japanese voice, which speech-dispatcher offers as
// "Japanese" and its variants "Japanese+Name", knows only kana and names a kanji as a "Chinese
// letter" in English.
bool reads_kanji(const Offer& offer);

// The voice to speak with, by its place in `offers`, or none where no voice speaks Japanese.
// One that reads kanji comes first, then a voice as its engine means it before a variant of it
// (eSpeak NG's "+Name" variants include a robot and a demon), then the first offered.
std::optional<std::size_t> choose(std::span<const Offer> offers);

}  // namespace voice
