#include "quiz/form2.h"

#include "meter/dial.h"
#include "meter/geometry.h"
#include "platform/runtime.h"
#include "quiz/keypad.h"

namespace quiz {

namespace {
const QString kRight = u"○"_qs;  // U+25CB
const QString kWrong = u"×"_qs;  // U+00D7
}  // namespace

Form2::Form2(platform::Runtime& runtime, QuizModel& model) : QuizLayout(runtime), model_(model) {
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    for (int k = 0; k < kKeys; ++k) {
        connect(Command2[k], &QPushButton::clicked, this, [this, k] { Command2_Click(k); });
    }
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    // A pupil typing the reading on the keyboard ends it with Return.
    connect(Text8, &QLineEdit::returnPressed, this, &Form2::Command4_Click);
    showPhase();
}

void Form2::showPhase() {
    const bool entry = model_.phase() == Phase::AwaitingEntry;
    const bool next = model_.phase() == Phase::AwaitingNext;
    // A button disabled while it has the focus would pass it on along the tab order, to a key
    // of the keypad or round to 終　了; the pupil's next keys belong in the entry box.
    if ((!entry && Command4->hasFocus()) || (!next && Command3->hasFocus())) Text8->setFocus();
    Command4->setEnabled(entry);
    Command3->setEnabled(next);
}

void Form2::Form_Load() {
    pivot_x = meter::kPivotX;
    pivot_y = meter::kPivotY;
    needle_len = meter::kNeedleLength;
    tips_.build(pivot_x, pivot_y, needle_len);
    needle_ = std::make_unique<meter::Needle>(*this, QPointF(pivot_x, pivot_y), tips_);
}

void Form2::Form_Activate() {
    if (!model_.start()) return;
    Text7->setText(QString());
    for (int q = 0; q < kQuestions; ++q) setMark(q, QString());
    Label10[model_.range_no() - 1]->setVisible(true);
    Text8->setFocus();

    const QPointF pivot(pivot_x, pivot_y);
    meter::draw_scale(*this, pivot, needle_len);
    // The name and the bar stand inside the disc, which has just been drawn over them.
    Label3->update();
    Line1->update();
    meter::draw_body(*this);

    // 次 stays disabled through the first sweep and until the first entry.
    movements();
}

void Form2::movements() {
    const std::optional<int> target = model_.ask(runtime().random());
    if (!target) return;
    showPhase();
    const unsigned quiz = model_.serial();
    if (!needle_->sweepUp(*target, [this, quiz] { return pause_in(quiz); })) return;
    Text6->setText(QString());
    model_.arrived();
    showPhase();
}

void Form2::moveback() {
    showPhase();
    const unsigned quiz = model_.serial();
    if (!needle_->sweepBack(model_.target(), [this, quiz] { return pause_in(quiz); })) return;
    model_.returned();
    showPhase();
}

void Form2::t_loop() { runtime().pause(kStep); }

bool Form2::current(unsigned quiz) const { return quiz == model_.serial() && !runtime().ended(); }

bool Form2::pause_in(unsigned quiz) {
    t_loop();
    return current(quiz);
}

void Form2::Command1_Click() {
    const int range_no = model_.range_no();
    model_.leave();
    // The sweep or the hold that was going on returns at once, drawing nothing more.
    runtime().interruptPauses();
    showPhase();
    Label10[range_no - 1]->setVisible(false);
    hide();
    emit backToMenu();
}

void Form2::Command2_Click(int Index) { Text8->setText(keypad::press(Text8->text(), Index)); }

// The answer box shows what was entered only when the model takes the entry: one per question.
void Form2::Command4_Click() {
    if (model_.phase() != Phase::AwaitingEntry) return;
    Text6->setText(Text8->text());
    const std::optional<Verdict> verdict = model_.enter(Text6->text());
    if (!verdict) return;
    const unsigned quiz = model_.serial();
    setMark(model_.q_no(), verdict->correct ? kRight : kWrong);
    if (verdict->correct) {
        Text7->setText(QString::number(model_.score()));
    } else {
        Label5->setText(verdict->caption);
        Label5->setVisible(true);
        showPhase();
        for (int i = 0; i < kHoldSteps; ++i) {
            if (!pause_in(quiz)) return;
        }
        model_.held();
    }
    moveback();
}

// The model's phase, not the answer box, tells that the question has been entered: the box is
// editable, and an empty entry leaves it empty.
void Form2::Command3_Click() {
    if (model_.phase() != Phase::AwaitingNext) return;
    Text6->setText(QString());
    Text8->setText(QString());
    const QuizModel::Advance advance = model_.next();
    Label5->setVisible(false);
    if (advance == QuizModel::Advance::Over) {
        emit quizOver();
        return;
    }
    needle_->draw(meter::kZero);
    movements();
}

// Closing the quiz window through its frame would otherwise leave the program running with no
// window shown; it goes back to the menu as 終　了 does.
void Form2::closedFromFrame() { Command1_Click(); }

}  // namespace quiz
