#pragma once

#include "meter/range_table.h"
#include "practice/practice_layout.h"
#include "practice/practice_model.h"

namespace practice {

// The practice window, a meter window over the practice model: each question hides a quantity,
// which the pupil measures by connecting a − terminal and reads off the needle. Beside what every
// meter window does, it makes the sheets to print and opens the connection practice.
class PracticeWindow : public PracticeLayout {
    Q_OBJECT

public:
    PracticeWindow(platform::Runtime& runtime, PracticeModel& model);

    // プリントを作る: asks which sheet to make, beginning on the instrument in the window, then
    // saves it where the teacher says (in the browser, downloads it). The round goes on as it
    // was.
    void printClicked();

signals:
    // つなぎ方の練習: the pupil asks for the connection practice on the instrument under way.
    void wiringAsked(const meter::Instrument& instrument);

protected:
    void showQuestion() override;
    SummaryText summaryText() const override;
    std::optional<results::Result> result(int day) const override;

private:
    PracticeModel& model_;
};

}  // namespace practice
