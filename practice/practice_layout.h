#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "controls/control_table.h"
#include "controls/shared_rows.h"
#include "lesson/round.h"
#include "meter/range_table.h"
#include "platform/form.h"
#include "platform/line_control.h"

namespace practice {

// The practice window's layout: the meter on the left, drawn lower than in the quiz window so
// that the leads of its terminals run up out of it; the question, the pupil's connection, the
// marking and the worked reading on the right, over the keypad of the quiz window; the record
// rows of the ten questions along the bottom, as in the quiz window.
class PracticeLayout : public platform::Form {
    Q_OBJECT

public:
    explicit PracticeLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize = controls::kWindowSize;
    static constexpr int kWorkedLines = 4;
    // How far below its place in the quiz window the meter stands, in pixels.
    static constexpr int kMeterDown = 48;
    // The instruments the practice plays, in the order of their buttons: every instrument.
    static constexpr const auto& kInstruments = meter::kInstruments;
    // The most numbers any instrument's scale has.
    static constexpr int kFaceNumbers = 6;

protected:
    void setMark(int question, const QString& mark);
    // The title, the meter's captions and the instrument buttons of `instrument`.
    void showInstrument(const meter::Instrument& instrument);

    controls::ControlSet controls_;
    QPushButton* quitButton = nullptr;   // 終　了
    QPushButton* nextButton = nullptr;   // 次
    QPushButton* enterButton = nullptr;  // 入　　力
    QPushButton* againButton = nullptr;  // もう一度
    std::array<QPushButton*, controls::kKeys> keys{};
    QLineEdit* entryBox = nullptr;
    std::array<QLineEdit*, lesson::kQuestions> markBoxes{};
    QLabel* question = nullptr;
    QLabel* connection = nullptr;
    QLabel* verdict = nullptr;
    QLabel* explanation = nullptr;
    std::array<QLabel*, kWorkedLines> worked{};
    QLabel* summary = nullptr;
    QLabel* meterName = nullptr;  // the meter's name, inside the disc
    QLabel* title = nullptr;
    QLabel* unit = nullptr;  // beside the entry box
    // The meter's captions: over the terminals from the left, then ＤＣ＋; the scale's numbers from
    // the left; the unit on the dial and its underline.
    std::array<QLabel*, meter::kTerminalCount + 1> faceCaptions{};
    std::array<QLineEdit*, kFaceNumbers> numbers{};
    QLineEdit* unitBox = nullptr;
    platform::LineControl* unitUnderline = nullptr;
    std::array<QPushButton*, kInstruments.size()> instrumentButtons{};
    QPushButton* printButton = nullptr;  // プリントを作る
};

}  // namespace practice
