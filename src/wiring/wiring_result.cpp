/*
 * Turns a finished round into the result its code carries, and supplies the names under which such
 * a result's mistakes are listed. Both functions use enum values as table indexes, so the two
 * assertions stop the build if an enum and its table differ in size.
 */
#include "wiring/wiring_result.h"

#include "controls/ruby.h"

namespace wiring {

static_assert(kOutcomes == results::kConnectionKinds,
              "the code carries every way the meter can be connected");
static_assert(marking::kMistakeKinds + 1 == results::kReadingKinds,
              "the code carries every kind of reading mistake, and the zero not set");

std::optional<results::Result> result_of(const WiringModel& model, int day) {
    if (model.phase() != WiringModel::Phase::Over) return std::nullopt;
    results::Result r;
    r.activity = results::Activity::Wiring;
    r.instrument = marking::result_instrument(model.instrument());
    r.day = day;
    for (int q = 0; q < lesson::kQuestions; ++q) {
        const Record& record = model.record(q);
        results::Question& question = r.questions[static_cast<std::size_t>(q)];
        // The first closing decides: a question reconnected and then read rightly is still Wrong,
        // with -1 in place of a reading kind.
        if (record.first_closing != circuit::Outcome::Right) {
            question = {Mark::Wrong, -1, static_cast<int>(record.first_closing)};
        } else if (record.reading == Mark::Right || record.reading == Mark::Fair) {
            question.mark = record.reading;
        } else {
            question.mark = Mark::Wrong;
            // A zero not set takes precedence over whatever mistake was recorded with it.
            question.reading =
                record.zero_not_set ? results::kZeroNotSet : static_cast<int>(record.mistake);
        }
    }
    return r;
}

results::KindNames kind_names() {
    results::KindNames names;
    for (int k = 0; k < marking::kMistakeKinds; ++k)
        names.reading[static_cast<std::size_t>(k)] =
            ruby::plain(marking::mistake_name(static_cast<marking::Mistake>(k)));
    // This kind has no Mistake value, so the loop above doesn't fill its slot.
    names.reading[results::kZeroNotSet] = u"零点調整をしていない"_qs;
    for (int k = 0; k < kOutcomes; ++k)
        names.connection[static_cast<std::size_t>(k)] =
            ruby::plain(outcome_name(static_cast<circuit::Outcome>(k)));
    return names;
}

}  // namespace wiring
