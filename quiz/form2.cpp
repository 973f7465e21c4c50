#include "quiz/form2.h"

#include "meter/dial.h"
#include "meter/geometry.h"
#include "platform/runtime.h"
#include "quiz/answer_check.h"
#include "quiz/keypad.h"
#include "quiz/menu.h"
#include "quiz/module1.h"
#include "quiz/program.h"

namespace quiz {

namespace {
const QString kRight = u"○"_qs;  // U+25CB
const QString kWrong = u"×"_qs;  // U+00D7
}  // namespace

Form2::Form2(Program& program) : QuizLayout(program.runtime()), program_(program) {
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    for (int k = 0; k < kKeys; ++k) {
        connect(Command2[k], &QPushButton::clicked, this, [this, k] { Command2_Click(k); });
    }
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    // A pupil typing the reading on the keyboard ends it with Return.
    connect(Text8, &QLineEdit::returnPressed, this, &Form2::Command4_Click);
    setPhase(Phase::Idle);
}

Module1& Form2::m() { return program_.module1(); }

void Form2::setPhase(Phase phase) {
    phase_ = phase;
    Command4->setEnabled(phase == Phase::AwaitingEntry);
    Command3->setEnabled(phase == Phase::AwaitingNext);
}

void Form2::Form_Load() {
    m().readings.build();
    m().pivot_x = meter::kPivotX;
    m().pivot_y = meter::kPivotY;
    m().needle_len = meter::kNeedleLength;
    tips_.build(m().pivot_x, m().pivot_y, m().needle_len);
    needle_ = std::make_unique<meter::Needle>(*this, QPointF(m().pivot_x, m().pivot_y), tips_);
}

void Form2::Form_Activate() {
    ++quiz_;
    setDrawMode(platform::DrawMode::Copy);
    Text7->setText(QString());
    score_ = 0;
    for (int q = 0; q < kQuestions; ++q) setMark(q, QString());
    m().target = 0;
    Label10[m().range_no - 1]->setVisible(true);

    const QPointF pivot(m().pivot_x, m().pivot_y);
    meter::draw_scale(*this, pivot, m().needle_len);
    // The name and the bar stand inside the disc, which has just been drawn over them.
    Label3->update();
    Line1->update();
    meter::draw_body(*this);

    // The phase keeps 次 disabled through the first sweep and until the first entry.
    movements();
}

void Form2::movements() {
    const unsigned quiz = quiz_;
    setPhase(Phase::SweepingUp);
    m().target = static_cast<std::int16_t>(meter::draw_target(runtime().random()));
    if (!needle_->sweepUp(m().target, [this, quiz] { return pause_in(quiz); })) return;
    Text6->setText(QString());
    setPhase(Phase::AwaitingEntry);
}

void Form2::moveback() {
    const unsigned quiz = quiz_;
    setPhase(Phase::SweepingBack);
    if (!needle_->sweepBack(m().target, [this, quiz] { return pause_in(quiz); })) return;
    setPhase(Phase::AwaitingNext);
}

void Form2::t_loop() { runtime().pause(kStep); }

bool Form2::current(unsigned quiz) const { return quiz == quiz_ && !runtime().ended(); }

bool Form2::pause_in(unsigned quiz) {
    t_loop();
    return current(quiz);
}

void Form2::Command1_Click() {
    ++quiz_;
    setPhase(Phase::Idle);
    Label10[m().range_no - 1]->setVisible(false);
    Hide();
    program_.menu().Show();
}

void Form2::Command2_Click(int Index) { Text8->setText(keypad::press(Text8->text(), Index)); }

// One entry per question: a second one would mark it again after the answer has been shown.
void Form2::Command4_Click() {
    if (phase_ != Phase::AwaitingEntry) return;
    const unsigned quiz = quiz_;
    Text6->setText(Text8->text());
    const Verdict verdict = check_answer(Text6->text(), m().range_no, m().target, m().readings);
    if (verdict.correct) {
        setMark(m().q_no, kRight);
        score_ += 10;
        Text7->setText(QString::number(score_));
    } else {
        setMark(m().q_no, kWrong);
        Label5->setText(verdict.caption);
        Label5->setVisible(true);
        setPhase(Phase::Holding);
        for (int i = 0; i < kHoldSteps; ++i) {
            if (!pause_in(quiz)) return;
        }
    }
    moveback();
}

// The window's phase, not the answer box, tells that the question has been entered: the box is
// editable, and an empty entry leaves it empty.
void Form2::Command3_Click() {
    if (phase_ != Phase::AwaitingNext) return;
    Text6->setText(QString());
    Text8->setText(QString());
    ++m().q_no;
    Label5->setVisible(false);
    if (m().q_no == kQuestions) {
        runtime().end();
        return;
    }
    needle_->draw(meter::kZero);
    movements();
}

// Closing the quiz window through its frame would otherwise leave the program running with no
// window shown; it goes back to the menu as 終　了 does.
void Form2::closedFromFrame() { Command1_Click(); }

}  // namespace quiz
