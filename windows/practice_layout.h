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

// The practice window's layout: the meter on the left, drawn lower than in the quiz window so
// that the leads of its terminals run up out of it; the question, the pupil's connection, the
// marking and the worked reading on the right, over the keypad of the quiz window; the record
// rows of the ten questions along the bottom, as in the quiz window.
class PracticeLayout : public platform::Form {
    Q_OBJECT

public:
    explicit PracticeLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize{792, 573};
    static constexpr int kKeys = 12;
    static constexpr int kWorkedLines = 4;
    // How far below its place in the quiz window the meter stands, in pixels.
    static constexpr int kMeterDown = 48;
    // The instruments the practice plays, in the order of their buttons.
    static constexpr std::array<const meter::Instrument*, 2> kInstruments{&meter::kVoltmeter,
                                                                          &meter::kAmmeter};
    // The most numbers any instrument's scale has.
    static constexpr int kFaceNumbers = 6;

protected:
    void setMark(int question_no, const QString& mark);
    // The title, the meter's captions and the instrument buttons of `instrument`.
    void showInstrument(const meter::Instrument& instrument);

    ControlSet controls_;
    QPushButton* Command1 = nullptr;  // 終　了
    QPushButton* Command3 = nullptr;  // 次
    QPushButton* Command4 = nullptr;  // 入　　力
    QPushButton* again = nullptr;     // もう一度
    std::array<QPushButton*, kKeys> Command2{};
    QLineEdit* Text8 = nullptr;                        // entry box
    std::array<QLineEdit*, quiz::kQuestions> Text4{};  // mark boxes
    QLabel* question = nullptr;
    QLabel* connection = nullptr;
    QLabel* verdict = nullptr;
    QLabel* explanation = nullptr;
    std::array<QLabel*, kWorkedLines> worked{};
    QLabel* summary = nullptr;
    QLabel* Label3 = nullptr;  // the meter's name, inside the disc
    QLabel* title = nullptr;
    QLabel* unit = nullptr;  // beside the entry box
    // The meter's captions: over the terminals from the left, then ＤＣ＋; the scale's numbers from
    // the left; the unit on the dial and its underline.
    std::array<QLabel*, meter::kTerminalCount + 1> Label4{};
    std::array<QLineEdit*, kFaceNumbers> numbers{};
    QLineEdit* Text1 = nullptr;
    platform::LineControl* Line1 = nullptr;
    std::array<QPushButton*, kInstruments.size()> instruments{};
    QPushButton* print = nullptr;  // プリントを作る
};

}  // namespace windows
