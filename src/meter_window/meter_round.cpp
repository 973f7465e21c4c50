/*
 * Reduces a round's records to counts, then turns the counts of reading mistakes into marked text
 * for the summary.
 */
#include "meter_window/meter_round.h"

namespace meter_window {

Tally tally(const MeterRound& round) {
    Tally t;
    for (int q = 0; q < lesson::kQuestions; ++q) {
        const Record& r = round.record(q);
        // Each comparison adds 0 or 1; a question not yet marked adds to none of the three.
        t.right += r.mark == Mark::Right;
        t.fair += r.mark == Mark::Fair;
        t.wrong += r.mark == Mark::Wrong;
        // Goes by the reading's own mark, so a question marked × for its wiring alone adds no
        // reading mistake.
        if (r.reading == Mark::Wrong) {
            if (r.zero_not_set) {
                ++t.zero_not_set;
            } else {
                ++t.mistakes[static_cast<std::size_t>(r.mistake)];
            }
        }
        t.overflowed += r.overflowed;
        t.not_largest_first += r.not_largest_first;
    }
    return t;
}

QStringList mistake_kinds(const Tally& tally) {
    QStringList kinds;
    if (tally.zero_not_set > 0)
        kinds << u"零点調整{れいてんちょうせい}をしていない %1問{もん}"_qs.arg(tally.zero_not_set);
    for (int i = 1; i <= marking::kMistakeKinds; ++i) {
        // With 5 kinds, i from 1 to 5 gives 1, 2, 3, 4, 0.
        const int k = i % marking::kMistakeKinds;
        const int count = tally.mistakes[static_cast<std::size_t>(k)];
        if (count == 0) continue;
        kinds << u"%1 %2問{もん}"_qs.arg(marking::mistake_name(static_cast<Mistake>(k))).arg(count);
    }
    return kinds;
}

}  // namespace meter_window
