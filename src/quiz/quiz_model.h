#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "lesson/round.h"
#include "meter/reading_table.h"
#include "quiz/answer_check.h"

namespace platform {
class RandomSource;
}

namespace quiz {

// The quiz plays the voltmeter on its three ranges; a range is chosen by its range_no.
inline constexpr const meter::Instrument& kInstrument = meter::kVoltmeter;
inline constexpr int kRangeCount = kInstrument.range_count();

using lesson::Mark;

// One quiz after another, without any window: the chosen range, the question under way, the
// needle position it asks for, the mark of every question, the score, and the phase the question
// is in. Each operation is refused, changing nothing, in a phase where it has no meaning; that
// is what keeps a hurried pupil, whose clicks run nested inside sweeps and pauses, from entering
// a question twice or starting a second sweep over the first.
class QuizModel {
public:
    enum class Phase {
        Idle,           // no quiz under way
        Ready,          // the next question may be asked: at a quiz start and after 次
        SweepingUp,     // the needle moves out to the question
        AwaitingEntry,  // the needle stands at the question
        Holding,        // the correct reading is shown after a wrong entry
        SweepingBack,   // the needle returns to zero
        AwaitingNext,   // the needle rests at zero, the question entered
    };
    using Advance = lesson::Advance;

    QuizModel();

    // The range of the quizzes that follow, 1 to kRangeCount; false for any other number.
    bool choose(int range_no);
    // A new quiz on the chosen range: no marks, no points, the first question Ready. False while
    // no range has been chosen.
    bool start();
    // Draws the needle position of the question; Ready only. The needle then sweeps up to it.
    std::optional<int> ask(platform::RandomSource& random);
    // The needle has reached the question.
    bool arrived();
    // Marks the question, once: a right entry goes straight back to zero, a wrong one is held.
    std::optional<Verdict> enter(const QString& text);
    // The correct reading has been shown long enough; the needle returns.
    bool held();
    // The needle rests at zero again.
    bool returned();
    // Moves on from an entered question: to the next one, or past the last, which ends the quiz.
    Advance next();
    // The pupil has left the quiz; whatever it was doing stops where it is.
    void leave();

    int range_no() const { return range_no_; }
    int q_no() const { return q_no_; }  // from 0, also the index of the question's mark
    int target() const { return target_; }
    int score() const { return score_; }
    Phase phase() const { return phase_; }
    Mark mark(int question) const { return marks_.at(static_cast<std::size_t>(question)); }
    const std::array<Mark, lesson::kQuestions>& marks() const { return marks_; }
    // Counts quiz starts and departures: a sweep or pause that remembers it can tell whether its
    // quiz is still the one under way.
    unsigned serial() const { return serial_; }
    const meter::Instrument& instrument() const { return kInstrument; }
    const meter::ReadingTable& readings() const { return readings_; }

private:
    bool move(Phase from, Phase to);

    // 16-bit, as the values the pupil's quiz is built on always were.
    std::int16_t range_no_ = 0;
    std::int16_t q_no_ = 0;
    std::int16_t target_ = 0;
    int score_ = 0;
    Phase phase_ = Phase::Idle;
    std::array<Mark, lesson::kQuestions> marks_{};
    unsigned serial_ = 0;
    meter::ReadingTable readings_;
};

}  // namespace quiz
