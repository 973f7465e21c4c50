/*
 * Carries a quiz from phase to phase, with no timing of its own: the caller reports when a sweep
 * or hold has ended. A question runs through ask, arrived, enter, held after a wrong entry only,
 * returned and next. start and leave set the phase whatever it was.
 */
#include "quiz/quiz_model.h"

#include "meter/range_table.h"
#include "meter/target.h"

namespace quiz {

QuizModel::QuizModel() { readings_.build(kInstrument); }

bool QuizModel::move(Phase from, Phase to) {
    if (phase_ != from) return false;
    phase_ = to;
    return true;
}

bool QuizModel::choose(int range_no) {
    // Refusing 0 keeps it free to mean that no range is chosen, which start tests.
    if (range_no < 1 || range_no > kRangeCount) return false;
    range_no_ = static_cast<std::int16_t>(range_no);
    return true;
}

bool QuizModel::start() {
    if (range_no_ == 0) return false;
    ++serial_;
    q_no_ = 0;
    target_ = 0;
    score_ = 0;
    marks_.fill(Mark::None);
    phase_ = Phase::Ready;
    return true;
}

std::optional<int> QuizModel::ask(platform::RandomSource& random) {
    if (!move(Phase::Ready, Phase::SweepingUp)) return std::nullopt;
    target_ = static_cast<std::int16_t>(meter::draw_target(random));
    return target_;
}

bool QuizModel::arrived() { return move(Phase::SweepingUp, Phase::AwaitingEntry); }

std::optional<Verdict> QuizModel::enter(const QString& text) {
    if (phase_ != Phase::AwaitingEntry) return std::nullopt;
    Verdict verdict = check_answer(text, kInstrument, range_no_, target_, readings_);
    marks_[q_no_] = verdict.correct ? Mark::Right : Mark::Wrong;
    if (verdict.correct) score_ += lesson::kPointsPerRight;
    phase_ = verdict.correct ? Phase::SweepingBack : Phase::Holding;
    return verdict;
}

bool QuizModel::held() { return move(Phase::Holding, Phase::SweepingBack); }

bool QuizModel::returned() { return move(Phase::SweepingBack, Phase::AwaitingNext); }

QuizModel::Advance QuizModel::next() {
    if (phase_ != Phase::AwaitingNext) return Advance::Refused;
    ++q_no_;
    // After the last question q_no_ equals kQuestions, one past the end of marks_; Idle makes
    // enter refuse until start sets it back to 0.
    if (q_no_ == lesson::kQuestions) {
        phase_ = Phase::Idle;
        return Advance::Over;
    }
    phase_ = Phase::Ready;
    return Advance::NextQuestion;
}

void QuizModel::leave() {
    // A sweep still waiting in a pause compares this number and stops.
    ++serial_;
    phase_ = Phase::Idle;
}

}  // namespace quiz
