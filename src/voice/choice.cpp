/*
 * Picks one Japanese voice from a list of offers in a single pass, by comparing small numeric
 * ranks.
 */
#include "voice/choice.h"

namespace voice {
namespace {

bool variant(const Offer& offer) { return offer.name.contains(u'+'); }

}  // namespace

bool reads_kanji(const Offer& offer) {
    if (offer.engine != u"speechd") return true;
    const QString voice = offer.name.section(u'+', 0, 0).trimmed();
    return voice.compare(u"Japanese", Qt::CaseInsensitive) != 0;
}

std::optional<std::size_t> choose(std::span<const Offer> offers) {
    std::optional<std::size_t> best;
    // Lower ranks first: the worse of two voices has the larger rank.
    const auto rank = [](const Offer& offer) {
        // Kanji outweighs the variant: a kanji-reading variant gets 1, a plain kana-only voice 2.
        return (reads_kanji(offer) ? 0 : 2) + (variant(offer) ? 1 : 0);
    };
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (offers[i].locale.language() != QLocale::Japanese) continue;
        // Strictly less, so the earlier of two equals stays.
        if (!best || rank(offers[i]) < rank(offers[*best])) best = i;
    }
    return best;
}

}  // namespace voice
