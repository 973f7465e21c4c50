#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "lesson/round.h"
#include "marking/marking.h"
#include "reading/reading.h"

namespace platform {
class RandomSource;
}

// What every meter activity's model offers the window that shows it, with no window in sight:
// a round of questions on one instrument, in each of which the pupil connects a − terminal, waits
// for the needle to come to rest and enters what it reads. How a question is asked (a hidden
// quantity, a circuit to wire) is the activity's own; the window asks only what is listed here.
namespace meter_window {

using lesson::Mark;
using marking::Mistake;
using meter::Instrument;
using reading::Quanta;

// What an entry earned, with the reading it is told is right: the worked reading, the same
// number as its last line, and the readings accepted around it.
struct Marked {
    Mark mark = Mark::None;        // of the reading alone
    marking::Diagnosis diagnosis;  // after ×
    // Read right off a needle that did not stand on zero before the measurement: the reading is
    // off by where it rested, and no other kind of mistake is looked for.
    bool zero_not_set = false;
    reading::WorkedReading worked;
    reading::Accepted accepted;
};

// What a question leaves for the round's summary and its code.
struct Record {
    Mark mark = Mark::None;     // the question's; where the activity marks more than the reading
                                // (the wiring of a circuit), not always the reading's
    Mark reading = Mark::None;  // the reading's own
    Mistake mistake = Mistake::None;  // the kind of the reading's ×
    bool zero_not_set = false;
    bool overflowed = false;         // the needle was driven off the scale at least once
    bool not_largest_first = false;  // the first terminal connected was not the largest
};

// The counts of a round's records that every activity's summary shows.
struct Tally {
    int right = 0, fair = 0, wrong = 0;  // the questions' marks
    int overflowed = 0;
    int not_largest_first = 0;
    // Readings marked ×, by kind (indexed by Mistake: None counts the unnamed ones), and those
    // read off a needle never set to zero, which are counted apart.
    std::array<int, marking::kMistakeKinds> mistakes{};
    int zero_not_set = 0;
};
class MeterRound;
Tally tally(const MeterRound& round);
// The kinds of reading mistake a tally counts, as the summary names them with their counts
// (「目分量で読んでいない 2問」): a needle not set to zero first, the unnamed ones last.
QStringList mistake_kinds(const Tally& tally);

class MeterRound {
public:
    // Where a question stands, as the window shows it: the activity's model may tell apart more
    // phases within Asking (a switch open or closed).
    enum class Stage {
        Idle,     // no round under way
        Asking,   // the pupil connects a terminal and reads the needle
        Entered,  // marked; the feedback stands until 次
        Over,     // the round's summary
    };

    virtual ~MeterRound() = default;

    // A new round on `instrument`, from any stage: no marks, the first question asked, no terminal
    // connected. The instrument changes only with a new round, so that no question is ever read
    // on a meter other than the one it was asked on.
    virtual bool start(platform::RandomSource& random, const Instrument& instrument) = 0;
    // The round is left: whatever sweep is under way belongs to it no longer.
    virtual void leave() = 0;
    // From Entered: the next question, or past the last, the summary.
    virtual lesson::Advance next(platform::RandomSource& random) = 0;
    // Connects the − terminal `range_no`, where the activity allows it, and not the one already
    // connected: the needle then heads for where it points on it, and is not at rest until
    // arrived().
    virtual bool connect(int range_no) = 0;
    virtual bool may_connect() const = 0;
    // The needle stands where target_position() says.
    virtual bool arrived() = 0;
    virtual bool may_enter() const = 0;
    // Marks the question once, where may_enter() holds and the entry states a number.
    virtual std::optional<Marked> enter(const QString& text) = 0;

    virtual Stage stage() const = 0;
    virtual const Instrument& instrument() const = 0;
    virtual int q_no() const = 0;       // from 0, the index of the question's record
    virtual int connected() const = 0;  // the range_no connected, 0 when none
    virtual bool settled() const = 0;
    // The needle is driven past full scale by the terminal connected.
    virtual bool over() const = 0;
    // Where the needle is heading, as the dial's positions count.
    virtual double target_position() const = 0;
    // What the needle measures in the question under way, in quanta of the instrument.
    virtual Quanta quantity() const = 0;
    virtual const Record& record(int question) const = 0;
    // Counts round starts and departures, for sweeps to tell whether their round is still the one
    // under way.
    virtual unsigned serial() const = 0;

    // The question under way began on a terminal other than the largest.
    bool not_largest_first() const { return record(q_no()).not_largest_first; }
    Mark mark(int question) const { return record(question).mark; }
};

}  // namespace meter_window
