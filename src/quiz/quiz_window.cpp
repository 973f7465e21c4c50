#include "quiz/quiz_window.h"

#include "controls/ruby_label.h"
#include "lesson/keypad.h"
#include "meter/dial.h"
#include "meter/geometry.h"
#include "platform/runtime.h"

namespace quiz {

namespace {
const QString kRight = u"○"_qs;  // U+25CB
const QString kWrong = u"×"_qs;  // U+00D7
}  // namespace

QuizWindow::QuizWindow(platform::Runtime& runtime, QuizModel& model)
    : QuizLayout(runtime), model_(model) {
    connect(quitButton, &QPushButton::clicked, this, &QuizWindow::quitClicked);
    for (int k = 0; k < controls::kKeys; ++k) {
        connect(keys[k], &QPushButton::clicked, this, [this, k] { keyClicked(k); });
    }
    connect(nextButton, &QPushButton::clicked, this, &QuizWindow::nextClicked);
    connect(enterButton, &QPushButton::clicked, this, &QuizWindow::enterClicked);
    // A pupil typing the reading on the keyboard ends it with Return.
    connect(entryBox, &QLineEdit::returnPressed, this, &QuizWindow::enterClicked);
    showPhase();
}

void QuizWindow::showPhase() {
    const bool entry = model_.phase() == Phase::AwaitingEntry;
    const bool next = model_.phase() == Phase::AwaitingNext;
    // A button disabled while it has the focus would pass it on along the tab order, to a key
    // of the keypad or round to 終　了; the pupil's next keys belong in the entry box.
    if ((!entry && enterButton->hasFocus()) || (!next && nextButton->hasFocus()))
        entryBox->setFocus();
    enterButton->setEnabled(entry);
    nextButton->setEnabled(next);
}

void QuizWindow::onActivated() {
    if (!model_.start()) return;
    scoreBox->setText(QString());
    for (int q = 0; q < lesson::kQuestions; ++q) setMark(q, QString());
    rangeLabels[model_.range_no() - 1]->setVisible(true);
    entryBox->setFocus();

    needle_ = std::make_unique<meter::FreeNeedle>(*this, QPointF(pivot()), meter::kNeedleLength);
    meter::draw_scale(*this, model_.instrument(), QPointF(pivot()), meter::kNeedleLength);
    // The name and the bar stand inside the disc, which has just been drawn over them.
    meterName->update();
    unitUnderline->update();
    meter::draw_body(*this);

    // 次 stays disabled through the first sweep and until the first entry.
    askNextQuestion();
}

void QuizWindow::askNextQuestion() {
    const std::optional<int> target = model_.ask(runtime().random());
    if (!target) return;
    showPhase();
    const unsigned quiz = model_.serial();
    // The needle stands a step on zero, then a step on every position on its way.
    for (int p = meter::kZero; p > *target; --p) {
        needle_->place(p);
        if (!pauseIn(quiz)) return;
    }
    needle_->place(*target);
    answerBox->setText(QString());
    model_.arrived();
    showPhase();
}

void QuizWindow::returnNeedle() {
    showPhase();
    const unsigned quiz = model_.serial();
    for (int p = model_.target() + 1; p < meter::kZero; ++p) {
        needle_->place(p);
        if (!pauseIn(quiz)) return;
    }
    needle_->place(meter::kZero);
    model_.returned();
    showPhase();
}

bool QuizWindow::current(unsigned quiz) const {
    return quiz == model_.serial() && !runtime().ended();
}

bool QuizWindow::pauseIn(unsigned quiz) {
    runtime().pause(kStep);
    return current(quiz);
}

void QuizWindow::quitClicked() {
    const int range_no = model_.range_no();
    model_.leave();
    // The sweep or the hold that was going on returns at once, drawing nothing more.
    runtime().interruptPauses();
    showPhase();
    rangeLabels[range_no - 1]->setVisible(false);
    hide();
    emit backToMenu();
}

void QuizWindow::keyClicked(int key) {
    entryBox->setText(lesson::keypad::press(entryBox->text(), key));
}

// The answer box shows what was entered only when the model takes the entry: one per question.
void QuizWindow::enterClicked() {
    if (model_.phase() != Phase::AwaitingEntry) return;
    answerBox->setText(entryBox->text());
    const std::optional<Verdict> verdict = model_.enter(answerBox->text());
    if (!verdict) return;
    const unsigned quiz = model_.serial();
    setMark(model_.q_no(), verdict->correct ? kRight : kWrong);
    if (verdict->correct) {
        scoreBox->setText(QString::number(model_.score()));
    } else {
        ruby::set_marked(feedback, with_furigana(verdict->caption));
        feedback->setVisible(true);
        showPhase();
        for (int i = 0; i < kHoldSteps; ++i) {
            if (!pauseIn(quiz)) return;
        }
        model_.held();
    }
    returnNeedle();
}

// The model's phase, not the answer box, tells that the question has been entered: the box is
// editable, and an empty entry leaves it empty.
void QuizWindow::nextClicked() {
    if (model_.phase() != Phase::AwaitingNext) return;
    answerBox->setText(QString());
    entryBox->setText(QString());
    const QuizModel::Advance advance = model_.next();
    feedback->setVisible(false);
    if (advance == QuizModel::Advance::Over) {
        emit quizOver();
        return;
    }
    needle_->remove();
    askNextQuestion();
}

// Closing the quiz window through its frame would otherwise leave the program running with no
// window shown; it goes back to the menu as 終　了 does.
void QuizWindow::closedFromFrame() { quitClicked(); }

}  // namespace quiz
