#include "quiz/form2.h"

#include "meter/dial.h"
#include "meter/geometry.h"
#include "platform/conversions.h"
#include "platform/runtime.h"
#include "quiz/menu.h"
#include "quiz/module1.h"
#include "quiz/program.h"

namespace quiz {

Form2::Form2(Program& program) : QuizLayout(program.runtime()), program_(program) {
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
}

Module1& Form2::m() { return program_.module1(); }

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
    for (QLineEdit* mark : Text4) mark->setText(QString());
    m().target = 0;
    Label10[m().range_no - 1]->setVisible(true);

    const QPointF pivot(m().pivot_x, m().pivot_y);
    meter::draw_scale(*this, pivot, m().needle_len);
    // The name and the bar stand inside the disc, which has just been drawn over them.
    Label3->update();
    Line1->update();
    meter::draw_body(*this);

    Command3->setEnabled(false);
    movements();
    Command3->setEnabled(true);
}

bool Form2::current(unsigned quiz) const { return quiz == quiz_ && !runtime().ended(); }

void Form2::movements() {
    const unsigned quiz = quiz_;
    platform::RandomSource& random = runtime().random();
    random.randomize();
    do {
        m().target = static_cast<std::int16_t>(platform::int_part(30.0f * random.next()));
    } while (m().target == 0);
    if (!needle_->sweepUp(m().target, [this, quiz] { return pause_in(quiz); })) return;
    Text6->setText(QString());
}

void Form2::moveback() {
    const unsigned quiz = quiz_;
    needle_->sweepBack(m().target, [this, quiz] { return pause_in(quiz); });
}

void Form2::t_loop() { runtime().pause(kStep); }

bool Form2::pause_in(unsigned quiz) {
    t_loop();
    return current(quiz);
}

void Form2::Command1_Click() {
    ++quiz_;
    Label10[m().range_no - 1]->setVisible(false);
    Hide();
    program_.menu().Show();
}

// Closing the quiz window through its frame would otherwise leave the program running with no
// window shown; it goes back to the menu as 終　了 does.
void Form2::closedFromFrame() { Command1_Click(); }

}  // namespace quiz
