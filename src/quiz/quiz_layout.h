#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "controls/control_table.h"
#include "controls/furigana_layout.h"
#include "controls/shared_rows.h"
#include "lesson/round.h"
#include "platform/form.h"
#include "platform/line_control.h"
#include "quiz/quiz_model.h"

namespace quiz {

// A text that reaches the quiz's windows from a table they share with the rest of the program
// (the range table's notes, the meter's name, the answer check's caption), marked with the
// ふりがな of the words the quiz shows; a word it does not know stays unread.
QString with_furigana(const QString& plain);

// The quiz window's layout: the meter's captions on the left, over the drawn meter; question,
// answer, keypad and buttons on the right; the record rows of the ten questions along the bottom.
class QuizLayout : public platform::Form {
    Q_OBJECT

public:
    explicit QuizLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize{792, 573};

    // ふりがな over every text of the window, or the window exactly as it was without them.
    void setFurigana(bool on);
    bool furigana() const { return furigana_.on(); }

signals:
    // F2 has switched ふりがな on or off here.
    void furiganaSwitched(bool on);

protected:
    // Writes a question's mark, and tells a screen reader which question it marks.
    void setMark(int question, const QString& mark);

    controls::ControlSet controls_;
    QPushButton* quitButton = nullptr;   // 終　了
    QPushButton* nextButton = nullptr;   // 次
    QPushButton* enterButton = nullptr;  // 入　　力
    std::array<QPushButton*, controls::kKeys> keys{};
    QLineEdit* answerBox = nullptr;
    QLineEdit* scoreBox = nullptr;
    QLineEdit* entryBox = nullptr;
    std::array<QLineEdit*, lesson::kQuestions> markBoxes{};
    QLabel* feedback = nullptr;
    std::array<QLabel*, kRangeCount> rangeLabels{};  // index = range_no - 1
    QLabel* meterName = nullptr;
    platform::LineControl* unitUnderline = nullptr;

private:
    controls::FuriganaLayout furigana_;
};

}  // namespace quiz
