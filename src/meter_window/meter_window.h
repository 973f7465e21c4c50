#pragma once

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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
#include "meter_window/meter_controls.h"
#include "meter_window/meter_round.h"
#include "platform/form.h"
#include "results/result_code.h"

namespace meter_window {

// The colours of the explanation: what to mind, and what went wrong or cannot be read.
inline const QColor kAdvice{0xFF, 0xFF, 0x00};
inline const QColor kWarning{0xFF, 0x40, 0x40};

// Line `i` of the worked reading in `points`-point letters, the first at `first` (in pixels) and
// each further one under the one before; the third names the ticks lit on the dial and shares
// their colour.
controls::Control worked_line(int i, QRect first, double points);

// The window of every meter activity, a view of its round (MeterRound): the meter with its one
// needle, the − terminals, the texts of a question and its marking, the keypad, the record rows
// and a button for every instrument, with the handlers every activity shares. The pupil connects
// a terminal (a click on it, ↑ and ↓, or Page Up and Page Down), and the needle swings to where
// the round says; the keypad edits the entry box; 入　　力 hands the entry to the round, and the
// window shows what it answers: the mark, what went wrong, and the worked reading with its ticks
// lit on the dial. 次 asks the next question, and after the last shows the summary.
//
// One needle stands on the dial at all times. A sweep asks the round where to go before every
// step, so a terminal chosen while the needle moves turns it where it is, and no second sweep
// starts over the first.
//
// Each activity's layout places these controls by its own table, with controls of its own around
// them (the switches of the light view and of ふりがな among the shared ones), and gives the
// instrument shown and the colours; its window supplies the hooks below: how a question is asked,
// what it adds to a mark, its summary's lines, and its own controls.
class MeterWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int kWorkedLines = 4;
    // Where the meter stands, at its design size.
    static constexpr QRect kMeterAt{8, 8, 480, 430};
    // The instruments the practices play, in the order of their buttons: every instrument.
    static constexpr const auto& kInstruments = meter::kInstruments;
    static constexpr std::chrono::milliseconds kStep{100};

    void quitClicked();
    void nextClicked();
    void enterClicked();
    void againClicked();
    // 結果をコピー: the round's line with its code, for the pupil to paste into a form. In the
    // browser Qt hands it to the page's clipboard.
    void copyClicked();
    // A click on the button of the instrument `index` of kInstruments: a new round on it. Practice
    // loses nothing that matters in a new round, so a change of instrument starts one at any
    // moment; the instrument under way keeps its round.
    void instrumentClicked(int index);
    // A click on the terminal in `slot`, counted from the left.
    void terminalClicked(int slot);
    // ↓ or Page Down (`direction` −1) connects the next smaller terminal, ↑ or Page Up (+1) the
    // next larger; with none connected, either connects the largest, where a pupil is taught to
    // begin.
    void stepTerminal(int direction);
    // 明るい画面: the light view, dark on white, for a projector; or the dark one again.
    void setLightView(bool light);
    // ふりがな: kana over the kanji of every text, for pupils who read only kana. The summary
    // is written anew in the form the mode can show.
    void setFurigana(bool on);

    bool furigana() const { return furiganaButton->isChecked(); }
    // A key of the keypad, numbered as lesson::keypad numbers them, edits the entry.
    void keyClicked(int key);
    // The day a result is dated: today, or for a test the day it sets.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    // The line 結果をコピー copies, once the round is over.
    const QString& resultLine() const { return resultLine_; }
    meter::MeterView& meter() { return *meterView; }
    const meter::SweptNeedle* needle() const { return needle_.get(); }
    // The ticks lit on the dial, by divisions from zero; empty when none is.
    std::span<const int> litTicks() const { return {lit_.data(), litCount_}; }

signals:
    // 終　了: the pupil closes the window.
    void left();

protected:
    // Builds `table` on a window of design size `size`, showing `round`; the table holds every
    // control named below.
    MeterWindow(platform::Runtime& runtime, const QString& caption, QSize size,
                const std::vector<controls::Control>& table, MeterRound& round);

    // What the round's summary shows beneath its counts of ○, △ and ×: blocks of lines, each with
    // the kinds it counts (marked texts, two to a row), in letters of `lines_pixels`, the counts'
    // line in `counts_pixels`.
    struct SummaryBlock {
        QString lines;
        QStringList kinds;
    };
    struct SummaryText {
        int counts_pixels = 0;
        int lines_pixels = 0;
        std::vector<SummaryBlock> blocks;
    };

    // The activity's hooks.
    // The question's texts while it is asked (the round's stage Asking).
    virtual void showQuestion() = 0;
    // The explanation under the verdict of a marked reading: `said`, the marking's own, or what
    // the activity has to say instead or besides.
    virtual QString outcomeLines(const Marked& marked, const QString& said) const;
    virtual SummaryText summaryText() const = 0;
    // The round's result as its code carries it, dated `day`, once the round is over.
    virtual std::optional<results::Result> result(int day) const = 0;
    // A new round's or a new question's controls of the activity's own, before the needle moves.
    virtual void roundStarted() {}
    virtual void questionAsked() {}
    // Which controls of its own the activity enables in the round's stage; whether one of them
    // has the focus and is about to lose it.
    virtual void showOwnPhase() {}
    virtual bool ownFocusLeaving() const { return false; }
    // `marked` on `label`, with its ふりがな; an activity may give more of its words theirs.
    virtual void showMarked(QLabel* label, const QString& marked);
    // ふりがな over the kanji of every text, or none: the controls where the layout's rows put
    // them, and the window at its size for them. An activity redraws what it draws itself.
    virtual void showFurigana(bool on);
    // The layout's: the title, the meter and the instrument buttons of `instrument`; the
    // controls' colours of the light view or the dark one.
    virtual void showInstrument(const meter::Instrument& instrument) = 0;
    virtual void colourControls(bool light) = 0;

    // For the hooks.
    // The sweep to where the round says; the texts and the buttons follow once it is there.
    void moveNeedle();
    void showTexts();
    void showPhase();
    void showTerminals();
    // The line of the terminal connected: 「15Vの－端子につないでいます」, or that none is.
    QString terminalLine() const;
    // The texts of a needle come to rest, on the scale or off it; `quiet` is the explanation
    // when the round has nothing to note.
    void showNeedleAtRest(const QString& quiet);
    // The question's number as the texts begin it: 「問題3　」.
    QString questionPrefix() const;
    // The window as it stands before its first round: the instrument's meter and terminals, and
    // the buttons of no round.
    void showIdle();
    MeterRound& round() { return round_; }
    const MeterRound& round() const { return round_; }

    // The one needle on the dial, at `zero`: the meter draws it where it stands, or none when it
    // is taken away.
    void makeNeedle(double zero);
    void setMark(int question, const QString& mark);
    // The entry, the verdict, the explanation and the worked reading emptied for what comes next.
    void clearMarking();
    // An entry that is no number: the explanation asks for one.
    void askForNumber();
    // The button of `instrument` checked and its meter on the dial.
    void showMeter(const meter::Instrument& instrument);
    // The light view (dark on white), or the dark one; false when it was shown already.
    bool lightMeter(bool light);

    void onActivated() override;
    void closedFromFrame() override;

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
    QLabel* terminalLabel = nullptr;  // the terminal connected; at the end, the result's code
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
    std::unique_ptr<meter::SweptNeedle> needle_;

private:
    void startRound(const Instrument& instrument);
    void connectTerminal(int range_no);
    void placeTerminals();
    void showOutcome(const Marked& marked);
    void showSummary();
    void light(std::span<const int> ticks);

    MeterRound& round_;
    NeedleSweep sweep_;
    TerminalSpots terminals_{};
    std::array<int, 2> lit_{};
    std::size_t litCount_ = 0;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
    QString resultLine_;

protected:
    // Made by the layout with its rows once its controls are there, before the light view.
    std::optional<controls::FuriganaLayout> furiganaLayout_;
};

}  // namespace meter_window
