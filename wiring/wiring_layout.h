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
#include "wiring/diagram_view.h"
#include "wiring/zero_screw.h"

namespace wiring {

// `marked` with readings over the names in it that carry none of their own: the circuit's parts
// and sources, and the meters.
QString with_names_read(const QString& marked);

// The connection practice's layout: the meter on the left as the practice shows it, with its
// 調節ねじ under the pivot; the circuit in the middle, over the question, the pupil's connection,
// the marking and the worked reading; on the right the switch, the instruments and the keypad.
// The record rows of the ten questions stand under the meter. Its buttons are tall enough to
// tap when a browser fits the window into a 1024 × 768 page.
class WiringLayout : public platform::Form {
    Q_OBJECT

public:
    explicit WiringLayout(platform::Runtime& runtime);

    static constexpr QSize kClientSize{1100, 620};
    // With ふりがな on: taller, so that every line under the circuit has room for its readings.
    static constexpr QSize kRubySize{1100, 676};
    static constexpr int kWorkedLines = 4;
    static constexpr QRect kMeterAt{8, 8, 480, 430};
    static constexpr QRect kDiagramAt{500, 60, 380, 285};
    static constexpr QRect kScrewAt{206, 438, 84, 40};
    static constexpr const auto& kInstruments = meter::kInstruments;

protected:
    void setMark(int question, const QString& mark);
    void showInstrument(const meter::Instrument& instrument);
    // The light view (dark on white) for a projector, or the dark one again.
    void colourControls(bool light);
    // Every text of the window with its readings over its kanji, or without them as it was.
    void showFurigana(bool on);

    controls::ControlSet controls_;
    QPushButton* quitButton = nullptr;    // 終　了
    QPushButton* nextButton = nullptr;    // 次
    QPushButton* enterButton = nullptr;   // 入　　力
    QPushButton* againButton = nullptr;   // もう一度
    QPushButton* copyButton = nullptr;    // 結果をコピー
    QPushButton* switchButton = nullptr;  // スイッチを入れる / 切る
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
    QLabel* unit = nullptr;
    std::array<QPushButton*, kInstruments.size()> instrumentButtons{};
    meter::MeterView* meterView = nullptr;
    DiagramView* diagram = nullptr;
    ZeroScrew* screw = nullptr;
    QPushButton* lightButton = nullptr;     // 明るい画面
    QPushButton* speakButton = nullptr;     // 読み上げ, where there is a Japanese voice
    QPushButton* furiganaButton = nullptr;  // ふりがな

private:
    controls::LightView* lightView_ = nullptr;
    ruby::Places plainPlaces_;
};

}  // namespace wiring
