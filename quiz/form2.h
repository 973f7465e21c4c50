#pragma once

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

    int score() const { return score_; }
    const meter::TipTable& tips() const { return tips_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void closedFromFrame() override;

private:
    Module1& m();

    Program& program_;
    int score_ = 0;
    meter::TipTable tips_;
};

}  // namespace quiz
