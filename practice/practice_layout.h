#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "controls/control_table.h"
#include "controls/light_view.h"
#include "controls/ruby_label.h"
#include "controls/shared_rows.h"
#include "lesson/round.h"
#include "meter/meter_view.h"
#include "meter/range_table.h"
#include "platform/form.h"

namespace practice {

// An instrument's name marked with its reading.
const char* marked_name(const meter::Instrument& instrument);

// The practice window's layout: the textbook meter on the left, large enough to read a tenth of
// a division, with the leads of its terminals running up out of it; the question, the pupil's
// connection, the marking and the worked reading on the right, over the keypad of the quiz
// window; the record rows of the ten questions along the bottom, as in the quiz window. Its
// buttons are tall enough to tap when a browser fits the window into a 1024 × 768 page.
class PracticeLayout : public platform::Form {
    Q_OBJECT

public:
    explicit PracticeLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize{900, 580};
    // With ふりがな on: taller, so that every line has room for its readings over it.
    static constexpr QSize kRubySize{900, 676};
    static constexpr int kWorkedLines = 4;
    // Where the meter stands, at its design size.
    static constexpr QRect kMeterAt{8, 8, 480, 430};
    // The instruments the practice plays, in the order of their buttons: every instrument.
    static constexpr const auto& kInstruments = meter::kInstruments;

protected:
    void setMark(int question, const QString& mark);
    // The title, the meter and the instrument buttons of `instrument`.
    void showInstrument(const meter::Instrument& instrument);
    // The controls' colours of the light view (dark on white), or of the dark one.
    void colourControls(bool light);
    // Every text of the window with its readings over its kanji, or without them as it was.
    void showFurigana(bool on);

    controls::ControlSet controls_;
    QPushButton* quitButton = nullptr;   // 終　了
    QPushButton* nextButton = nullptr;   // 次
    QPushButton* enterButton = nullptr;  // 入　　力
    QPushButton* againButton = nullptr;  // もう一度
    QPushButton* copyButton = nullptr;   // 結果をコピー
    std::array<QPushButton*, controls::kKeys> keys{};
    QLineEdit* entryBox = nullptr;
    std::array<QLineEdit*, lesson::kQuestions> markBoxes{};
    QLabel* question = nullptr;
    QLabel* connection = nullptr;
    QLabel* verdict = nullptr;
    QLabel* explanation = nullptr;
    std::array<QLabel*, kWorkedLines> worked{};
    QLabel* summary = nullptr;
    QLabel* title = nullptr;
    QLabel* unit = nullptr;  // beside the entry box
    meter::MeterView* meterView = nullptr;
    std::array<QPushButton*, kInstruments.size()> instrumentButtons{};
    QPushButton* printButton = nullptr;     // プリントを作る
    QPushButton* lightButton = nullptr;     // 明るい画面
    QPushButton* wiringButton = nullptr;    // つなぎ方の練習
    QPushButton* speakButton = nullptr;     // 読み上げ, where there is a Japanese voice
    QPushButton* furiganaButton = nullptr;  // ふりがな

private:
    controls::LightView* lightView_ = nullptr;
    ruby::Places plainPlaces_;
    QLineEdit* credit_ = nullptr;   // the credit box, which shows no readings
    QLabel* rubyCredit_ = nullptr;  // the same words with their readings, in its place
};

}  // namespace practice
