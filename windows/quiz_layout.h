#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "meter/range_table.h"
#include "platform/form.h"
#include "platform/line_control.h"
#include "quiz/questions.h"
#include "windows/control_table.h"

namespace windows {

// The quiz window's layout: the meter's captions on the left, over the drawn meter; question,
// answer, keypad and buttons on the right; the record rows of the ten questions along the bottom.
class QuizLayout : public platform::Form {
    Q_OBJECT

public:
    explicit QuizLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize{792, 573};
    static constexpr int kKeys = 12;

protected:
    // Writes a question's mark, and tells a screen reader which question it marks.
    void setMark(int question, const QString& mark);

    ControlSet controls_;
    QPushButton* Command1 = nullptr;  // 終　了
    QPushButton* Command3 = nullptr;  // 次
    QPushButton* Command4 = nullptr;  // 入　　力
    std::array<QPushButton*, kKeys> Command2{};
    QLineEdit* Text6 = nullptr;                         // answer box
    QLineEdit* Text7 = nullptr;                         // score box
    QLineEdit* Text8 = nullptr;                         // entry box
    std::array<QLineEdit*, quiz::kQuestions> Text4{};   // mark boxes
    QLabel* Label5 = nullptr;                           // feedback
    std::array<QLabel*, meter::kRangeCount> Label10{};  // range labels, index = range_no - 1
    QLabel* Label3 = nullptr;
    platform::LineControl* Line1 = nullptr;
};

}  // namespace windows
