/*
 * Carries a round of practice from question to question. Starting clears the records and asks the
 * first question; a connected terminal and a needle at rest allow an entry, and only a marked
 * entry lets the round move on or finish. Deflection and needle position are not stored but worked
 * out from the instrument, the quantity and the terminal whenever they are asked for.
 */
#include "practice/practice_model.h"

#include <algorithm>

#include "meter/geometry.h"
#include "meter/range_table.h"

namespace practice {

bool PracticeModel::start(platform::RandomSource& random) {
    ++serial_;
    q_no_ = 0;
    records_.fill({});
    ask(random);
    return true;
}

bool PracticeModel::start(platform::RandomSource& random, const Instrument& instrument) {
    // Set first, because ask() draws the quantity for the instrument held here.
    instrument_ = &instrument;
    return start(random);
}

void PracticeModel::ask(platform::RandomSource& random) {
    quantity_ = reading::draw_quantity(*instrument_, random);
    connected_ = 0;
    settled_ = false;
    phase_ = Phase::Question;
}

bool PracticeModel::connect(int range_no) {
    if (phase_ != Phase::Question) return false;
    meter_window::Record& r = records_[static_cast<std::size_t>(q_no_)];
    if (!marking::connect_terminal(*instrument_, range_no, connected_, settled_,
                                   r.not_largest_first))
        return false;
    // Counted per question, not per connection: the summary tells how often the pupil chose a
    // terminal too small, whatever it took to find a better one.
    if (over()) r.overflowed = true;
    return true;
}

bool PracticeModel::arrived() {
    if (phase_ != Phase::Question) return false;
    // Whether a terminal is connected is not looked at here; may_enter() tests that itself.
    settled_ = true;
    return true;
}

bool PracticeModel::over() const {
    // With no terminal connected, 0, no deflection is asked for.
    return connected_ != 0 && reading::deflection(*instrument_, quantity_, connected_).over;
}

double PracticeModel::target_position() const {
    return connected_ == 0
               ? instrument_->zero_position
               : reading::needle_position(*instrument_,
                                          reading::deflection(*instrument_, quantity_, connected_));
}

bool PracticeModel::may_enter() const {
    return phase_ == Phase::Question && connected_ != 0 && settled_ && !over();
}

std::optional<PracticeModel::Outcome> PracticeModel::enter(const QString& text) {
    if (!may_enter()) return std::nullopt;
    const std::optional<reading::Entry> entry = reading::read_entry(text);
    // Text that cannot be read leaves the phase at Question, so the pupil can enter again.
    if (!entry) return std::nullopt;

    Outcome outcome;
    outcome.mark = marking::mark(*instrument_, *entry, quantity_, connected_);
    if (outcome.mark == Mark::Wrong)
        outcome.diagnosis = marking::diagnose(*instrument_, *entry, quantity_, connected_);
    outcome.worked = reading::work_reading(*instrument_, quantity_, connected_);
    outcome.accepted = reading::accepted(*instrument_, quantity_, connected_);

    meter_window::Record& r = records_[static_cast<std::size_t>(q_no_)];
    r.mark = r.reading = outcome.mark;
    // For a mark other than Wrong this is the kind of an untouched diagnosis.
    r.mistake = outcome.diagnosis.kind;
    // From here a second entry is refused and next() is allowed.
    phase_ = Phase::Entered;
    return outcome;
}

PracticeModel::Advance PracticeModel::next(platform::RandomSource& random) {
    if (phase_ != Phase::Entered) return Advance::Refused;
    // Questions count from 0. After the last one the number stays put, still a valid index, and
    // the records stand until the next start.
    if (q_no_ == lesson::kQuestions - 1) {
        phase_ = Phase::Over;
        // With the terminal disconnected, the needle's target is the zero position.
        connected_ = 0;
        settled_ = false;
        return Advance::Over;
    }
    ++q_no_;
    ask(random);
    return Advance::NextQuestion;
}

void PracticeModel::leave() {
    // Raised here as well as in start(), so leaving a round and starting another raises it by two,
    // and a number noted earlier no longer matches.
    ++serial_;
    phase_ = Phase::Idle;
    connected_ = 0;
}

PracticeModel::Stage PracticeModel::stage() const {
    switch (phase_) {
        case Phase::Idle:
            return Stage::Idle;
        case Phase::Question:
            return Stage::Asking;
        case Phase::Entered:
            return Stage::Entered;
        case Phase::Over:
            break;
    }
    return Stage::Over;
}

}  // namespace practice
