#include "quiz/form2.h"

#include "meter/geometry.h"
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
}

void Form2::Form_Activate() {
    setDrawMode(platform::DrawMode::Copy);
    Text7->setText(QString());
    score_ = 0;
    for (QLineEdit* mark : Text4) mark->setText(QString());
    m().target = 0;
    Label10[m().range_no - 1]->setVisible(true);
}

void Form2::Command1_Click() {
    Label10[m().range_no - 1]->setVisible(false);
    Hide();
    program_.menu().Show();
}

// Closing the quiz window through its frame would otherwise leave the program running with no
// window shown; it goes back to the menu as 終　了 does.
void Form2::closedFromFrame() { Command1_Click(); }

}  // namespace quiz
