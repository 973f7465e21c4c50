#include "practice/practice_result.h"

namespace practice {

static_assert(kMistakeKinds == results::kPracticeReadingKinds,
              "the code carries every kind of mistake the practice names");

results::Instrument result_instrument(const Instrument& instrument) {
    return instrument.ranges.front().unit == meter::Unit::Volt ? results::Instrument::Voltmeter
                                                               : results::Instrument::Ammeter;
}

std::optional<results::Result> result_of(const PracticeModel& model, int day) {
    if (model.phase() != PracticeModel::Phase::Over) return std::nullopt;
    results::Result r;
    r.activity = results::Activity::Practice;
    r.instrument = result_instrument(model.instrument());
    r.day = day;
    for (int q = 0; q < lesson::kQuestions; ++q) {
        results::Question& question = r.questions[static_cast<std::size_t>(q)];
        switch (model.mark(q)) {
            case Mark::Right:
                question.mark = results::Mark::Right;
                break;
            case Mark::Fair:
                question.mark = results::Mark::Fair;
                break;
            case Mark::Wrong:
            case Mark::None:
                question.mark = results::Mark::Wrong;
                question.reading = static_cast<int>(model.mistake(q));
                break;
        }
    }
    return r;
}

}  // namespace practice
