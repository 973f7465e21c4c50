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
// button reads it against the reading table and writes the marks, the score and the feedback, and
// the needle sweeps tell the pupil where the next question stands.
class Form2 : public windows::QuizLayout {
    Q_OBJECT

public:
    explicit Form2(Program& program);

    void Command1_Click();

    // One step of the needle's animation.
    static constexpr std::chrono::milliseconds kStep{100};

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

    Module1& m();
    // Tells a sweep or pause whether the quiz it belongs to is still going on.
    bool current(unsigned quiz) const;
    // One step's pause of a sweep of `quiz`; false when that quiz is over.
    bool pause_in(unsigned quiz);

    Program& program_;
    int score_ = 0;
    meter::TipTable tips_;
    std::unique_ptr<meter::Needle> needle_;
    unsigned quiz_ = 0;  // counts quiz starts and departures, so a stale sweep knows it is stale
};

}  // namespace quiz
