#pragma once

#include <chrono>
#include <memory>

#include "meter/needle.h"
#include "meter/tip_table.h"
#include "windows/quiz_layout.h"

namespace quiz {

class Program;
struct Module1;

// The quiz window. Data flows one way through it: the keypad edits the entry box, the enter
// button reads it against the reading table and writes the mark, the score and the feedback, and
// the needle sweeps show the pupil each question and take it away again.
//
// Each question passes through the phases below. 入　　力 is live only while the needle stands
// at the question and it has not been entered; 次 only while the needle rests at zero after the
// entry. Sweeps and pauses let clicks run nested inside them, so these two buttons are the
// guards that keep a hurried pupil from starting a second sweep over the first.
class Form2 : public windows::QuizLayout {
    Q_OBJECT

public:
    enum class Phase {
        Idle,           // no quiz under way
        SweepingUp,     // the needle moves out to the question
        AwaitingEntry,  // the needle stands at the question
        Holding,        // the correct reading is shown after a wrong entry
        SweepingBack,   // the needle returns to zero
        AwaitingNext,   // the needle rests at zero, the question entered
    };

    explicit Form2(Program& program);

    void Command1_Click();
    void Command2_Click(int Index);
    void Command3_Click();
    void Command4_Click();

    // One step of the needle's animation, and the number of steps the correct reading is held.
    static constexpr std::chrono::milliseconds kStep{100};
    static constexpr int kHoldSteps = 30;

    Phase phase() const { return phase_; }
    int score() const { return score_; }
    const meter::TipTable& tips() const { return tips_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void closedFromFrame() override;

private:
    void movements();
    void moveback();
    void t_loop();

    void setPhase(Phase phase);
    Module1& m();
    // Whether the quiz numbered `quiz` is still going on; a sweep or pause of a quiz that has
    // been left stops where it is.
    bool current(unsigned quiz) const;
    // One step's pause within `quiz`; false when that quiz is over.
    bool pause_in(unsigned quiz);

    Program& program_;
    int score_ = 0;
    meter::TipTable tips_;
    std::unique_ptr<meter::Needle> needle_;
    Phase phase_ = Phase::Idle;
    unsigned quiz_ = 0;  // counts quiz starts and departures
};

}  // namespace quiz
