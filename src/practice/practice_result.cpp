/*
 * Turns a finished round into a result, copying each question's mark and adding a reading where
 * the mark is wrong.
 */
#include "practice/practice_result.h"

namespace practice {

static_assert(kMistakeKinds == results::kPracticeReadingKinds,
              "the code carries every kind of mistake the practice names");

std::optional<results::Result> result_of(const PracticeModel& model, int day) {
    if (model.phase() != PracticeModel::Phase::Over) return std::nullopt;
    results::Result r;
    r.activity = results::Activity::Practice;
    r.instrument = marking::result_instrument(model.instrument());
    r.day = day;
    for (int q = 0; q < lesson::kQuestions; ++q) {
        results::Question& question = r.questions[static_cast<std::size_t>(q)];
        const Mark mark = model.mark(q);
        if (mark == Mark::Right || mark == Mark::Fair) {
            question.mark = mark;
        } else {
            // Whatever is neither Right nor Fair goes down as Wrong, with the kind of mistake as a
            // number; the other two leave the reading at its default.
            question.mark = Mark::Wrong;
            question.reading = static_cast<int>(model.mistake(q));
        }
    }
    return r;
}

}  // namespace practice
