#pragma once

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/control_table.h"
#include "controls/furigana_layout.h"
#include "controls/light_view.h"
#include "controls/ruby_label.h"
#include "controls/shared_rows.h"
#include "lesson/round.h"
#include "meter/meter_view.h"
#include "meter/range_table.h"
#include "meter/swept_needle.h"
#include "platform/form.h"

namespace meter_window {

// The colours of the explanation: what to mind, and what went wrong or cannot be read.
inline const QColor kAdvice{0xFF, 0xFF, 0x00};
inline const QColor kWarning{0xFF, 0x40, 0x40};

// Line `i` of the worked reading in `points`-point letters, the first at `first` (in pixels) and
// each further one under the one before; the third names the ticks lit on the dial and shares
// their colour.
controls::Control worked_line(int i, QRect first, double points);

// What the practice's and the connection practice's layouts have alike: the meter on the left,
// the texts of a question, its marking and its worked reading, the keypad, a button for every
// instrument, the record rows, and the switches of the light view and of ふりがな. Each layout
// places them by its own table, with the controls of its own around them.
class MeterForm : public platform::Form {
    Q_OBJECT

public:
    static constexpr int kWorkedLines = 4;
    // Where the meter stands, at its design size.
    static constexpr QRect kMeterAt{8, 8, 480, 430};
    // The instruments the practices play, in the order of their buttons: every instrument.
    static constexpr const auto& kInstruments = meter::kInstruments;

    // What the buttons both windows have do, each window by its own model; they are connected
    // to them here.
    virtual void quitClicked() = 0;
    virtual void nextClicked() = 0;
    virtual void enterClicked() = 0;
    virtual void againClicked() = 0;
    // 結果をコピー: the round's line with its code, for the pupil to paste into a form.
    virtual void copyClicked() = 0;
    // A click on the button of the instrument `index` of kInstruments: a new round on it.
    virtual void instrumentClicked(int index) = 0;
    // 明るい画面: the light view, dark on white, for a projector; or the dark one again.
    virtual void setLightView(bool light) = 0;
    // ふりがな: kana over the kanji of every text, for pupils who read only kana.
    virtual void setFurigana(bool on) = 0;

    bool furigana() const { return furiganaButton->isChecked(); }
    // A key of the keypad, numbered as lesson::keypad numbers them, edits the entry.
    void keyClicked(int key);
    // The day a result is dated: today, or for a test the day it sets.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    // The line 結果をコピー copies, once the round is over.
    const QString& resultLine() const { return resultLine_; }
    meter::MeterView& meter() { return *meterView; }
    const meter::SweptNeedle* needle() const { return needle_.get(); }

protected:
    // Builds `table` on a window of design size `size`; the table holds every control named
    // below.
    MeterForm(platform::Runtime& runtime, const QString& caption, QSize size,
              const std::vector<controls::Control>& table);

    // The one needle on the dial, at `zero`: the meter draws it where it stands, or none when it
    // is taken away.
    void makeNeedle(double zero);
    void setMark(int question, const QString& mark);
    // 結果をコピー: the round's line with its code, for the pupil to paste into a form. In the
    // browser Qt hands it to the page's clipboard.
    void copyResult();
    // The entry, the verdict, the explanation and the worked reading emptied for what comes next.
    void clearMarking();
    // An entry that is no number: the explanation asks for one.
    void askForNumber();
    // The button of `instrument` checked and its meter on the dial.
    void showMeter(const meter::Instrument& instrument);
    // The light view (dark on white), or the dark one; false when it was shown already.
    bool lightMeter(bool light);
    // ふりがな over the kanji of every text, or none: the controls where the layout's rows put
    // them, and the window at its size for them.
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
    std::array<QPushButton*, kInstruments.size()> instrumentButtons{};
    meter::MeterView* meterView = nullptr;
    QPushButton* lightButton = nullptr;     // 明るい画面
    QPushButton* speakButton = nullptr;     // 読み上げ, where there is a Japanese voice
    QPushButton* furiganaButton = nullptr;  // ふりがな
    // Made by the layout once its every control is there, under them all.
    controls::LightView* lightView_ = nullptr;
    // Made by the layout with its rows once its controls are there, before the light view.
    std::optional<controls::FuriganaLayout> furiganaLayout_;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
    QString resultLine_;
    std::unique_ptr<meter::SweptNeedle> needle_;
};

}  // namespace meter_window
