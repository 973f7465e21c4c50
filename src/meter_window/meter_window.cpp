#include "meter_window/meter_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "controls/layout_colours.h"
#include "lesson/keypad.h"
#include "marking/terminals.h"
#include "meter/textbook.h"
#include "platform/hot_spot.h"
#include "platform/runtime.h"
#include "reading/reading.h"

namespace meter_window {
using namespace controls;

Control worked_line(int i, QRect first, double points) {
    constexpr int kTicksLine = 2;
    return {
        .kind = Kind::Label,
        .name = "Worked",
        .index = i,
        .at = at_px(first.left(), first.top() + first.height() * i, first.width(), first.height()),
        .font = {points},
        .fore = i == kTicksLine ? meter::kDarkMeter.lit.rgb() & 0xFFFFFF : colours::kWhite,
        .back = colours::kBlack};
}

MeterWindow::MeterWindow(platform::Runtime& runtime, const QString& caption, QSize size,
                         const std::vector<Control>& table, MeterRound& round)
    : Form(runtime, caption, size, platform::Frame::Resizable),
      controls_(build(this, table)),
      round_(round),
      sweep_(runtime, kStep, [this] { return round_.serial(); }) {
    quitButton = controls_.get<QPushButton>(u"Command1"_qs);
    // As in the quiz: 終　了 ends the round, so it never takes the focus.
    quitButton->setFocusPolicy(Qt::NoFocus);
    nextButton = controls_.get<QPushButton>(u"Command3"_qs);
    enterButton = controls_.get<QPushButton>(u"Command4"_qs);
    againButton = controls_.get<QPushButton>(u"Again"_qs);
    copyButton = controls_.get<QPushButton>(u"Copy"_qs);
    for (int k = 0; k < controls::kKeys; ++k)
        keys[k] = controls_.get<QPushButton>(u"Command2"_qs, k);
    entryBox = controls_.get<QLineEdit>(u"Text8"_qs);
    for (int i = 0; i < lesson::kQuestions; ++i)
        markBoxes[i] = controls_.get<QLineEdit>(u"Text4"_qs, i);
    question = controls_.get<QLabel>(u"Question"_qs);
    terminalLabel = controls_.get<QLabel>(u"Connection"_qs);
    verdict = controls_.get<QLabel>(u"Verdict"_qs);
    explanation = controls_.get<QLabel>(u"Explanation"_qs);
    for (int i = 0; i < kWorkedLines; ++i) worked[i] = controls_.get<QLabel>(u"Worked"_qs, i);
    summary = controls_.get<QLabel>(u"Summary"_qs);
    title = controls_.get<QLabel>(u"Title"_qs);
    unit = controls_.get<QLabel>(u"Unit"_qs);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        instrumentButtons[i] = controls_.get<QPushButton>(u"Instrument"_qs, static_cast<int>(i));
        instrumentButtons[i]->setCheckable(true);
        instrumentButtons[i]->setAutoExclusive(true);
    }
    instrumentButtons[0]->setChecked(true);
    lightButton = controls_.get<QPushButton>(u"Light"_qs);
    lightButton->setCheckable(true);
    speakButton = controls_.get<QPushButton>(u"Speak"_qs);
    furiganaButton = controls_.get<QPushButton>(u"Furigana"_qs);
    furiganaButton->setCheckable(true);

    meterView = new meter::MeterView(this);
    meterView->setObjectName(u"Meter"_qs);
    meterView->setGeometry(kMeterAt);
    meterView->lower();
    connect(quitButton, &QPushButton::clicked, this, [this] { quitClicked(); });
    for (int k = 0; k < controls::kKeys; ++k) {
        connect(keys[k], &QPushButton::clicked, this, [this, k] { keyClicked(k); });
    }
    connect(nextButton, &QPushButton::clicked, this, [this] { nextClicked(); });
    connect(enterButton, &QPushButton::clicked, this, [this] { enterClicked(); });
    connect(againButton, &QPushButton::clicked, this, [this] { againClicked(); });
    connect(copyButton, &QPushButton::clicked, this, [this] { copyClicked(); });
    // The pupil's next keys belong in the entry box, as after every other button.
    connect(lightButton, &QPushButton::clicked, this, [this](bool light) {
        setLightView(light);
        entryBox->setFocus();
    });
    connect(furiganaButton, &QPushButton::clicked, this, [this](bool on) {
        setFurigana(on);
        entryBox->setFocus();
    });
    for (int i = 0; i < static_cast<int>(instrumentButtons.size()); ++i) {
        connect(instrumentButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { instrumentClicked(i); });
    }
    connect(entryBox, &QLineEdit::returnPressed, this, [this] { enterClicked(); });
    summary->setTextFormat(Qt::RichText);
    terminals_ = make_terminal_spots(this, [this](int slot) { terminalClicked(slot); });
    // Digits, the point and Return belong to the entry; the arrows up and down mean nothing to
    // it, nor to the keypad's buttons. A control of an activity's own that turns or moves by the
    // arrows takes them while it has the focus, and Page Up and Page Down still step.
    for (const auto& step : {std::pair{Qt::Key_Down, -1},
                             {Qt::Key_PageDown, -1},
                             {Qt::Key_Up, +1},
                             {Qt::Key_PageUp, +1}}) {
        const int direction = step.second;
        new QShortcut(QKeySequence(step.first), this,
                      [this, direction] { stepTerminal(direction); });
    }
}

void MeterWindow::makeNeedle(double zero) {
    needle_ = std::make_unique<meter::SweptNeedle>(zero, [this] {
        meterView->setNeedle(needle_->shown() ? std::optional(needle_->position()) : std::nullopt);
    });
}

void MeterWindow::keyClicked(int key) {
    entryBox->setText(lesson::keypad::press(entryBox->text(), key));
}

void MeterWindow::clearMarking() {
    entryBox->clear();
    verdict->clear();
    explanation->clear();
    for (QLabel* line : worked) line->clear();
}

void MeterWindow::askForNumber() {
    set_colour(explanation, QPalette::WindowText, kAdvice);
    ruby::set_marked(explanation, u"読{よ}みを数字{すうじ}で入力{にゅうりょく}してください。"_qs);
}

void MeterWindow::showMeter(const meter::Instrument& instrument) {
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
        if (kInstruments[i] == &instrument) instrumentButtons[i]->setChecked(true);
    }
    meterView->setInstrument(instrument);
#if QT_CONFIG(accessibility)
    meterView->setAccessibleName(QString::fromUtf8(instrument.name));
#endif
}

bool MeterWindow::lightMeter(bool light) {
    if (light == lightView_->on()) return false;
    lightView_->show(light);
    meterView->setMeterPalette(light ? meter::kLightMeter : meter::kDarkMeter);
    lightButton->setChecked(light);
    return true;
}

void MeterWindow::showFurigana(bool on) {
    furiganaLayout_->set(on);
    furiganaButton->setChecked(on);
    const QSize size = furiganaLayout_->size();
    if (size == designSize()) return;
    lightView_->resize(size);
    setDesignSize(size);
}

void MeterWindow::setMark(int question, const QString& mark) {
    show_mark(markBoxes[question], question, mark);
}

// Each show starts a round with a needle of its own at zero.
void MeterWindow::onActivated() {
    makeNeedle(round_.instrument().zero_position);
    startRound(round_.instrument());
}

// Closing the window through its frame is 終　了.
void MeterWindow::closedFromFrame() { quitClicked(); }

// A sweep of the round before, if any, returns at once and draws nothing more: the one needle
// is this round's, at its instrument's zero, or where the activity has it rest.
void MeterWindow::startRound(const Instrument& instrument) {
    const bool other = &instrument != &round_.instrument();
    if (!round_.start(runtime().random(), instrument)) return;
    runtime().interruptPauses();
    if (other) {
        showInstrument(instrument);
        placeTerminals();
    }
    for (int q = 0; q < lesson::kQuestions; ++q) setMark(q, QString());
    clearMarking();
    light({});
    needle_->rezero(instrument.zero_position);
    roundStarted();
    needle_->place(round_.target_position());
    round_.arrived();
    questionAsked();
    showTerminals();
    showTexts();
    showPhase();
    entryBox->setFocus();
}

void MeterWindow::showIdle() {
    showInstrument(round_.instrument());
    placeTerminals();
    showPhase();
}

void MeterWindow::placeTerminals() {
    place_terminal_spots(terminals_, *meterView, round_.instrument());
}

// The sweep under way, if any, follows the round's target itself.
void MeterWindow::moveNeedle() {
    if (!sweep_.run(
            *needle_, [this] { return round_.target_position(); }, [this] { showPhase(); })) {
        return;
    }
    round_.arrived();
    showTerminals();
    showTexts();
    showPhase();
}

void MeterWindow::light(std::span<const int> ticks) {
    litCount_ = std::min(ticks.size(), lit_.size());
    std::copy_n(ticks.begin(), litCount_, lit_.begin());
    meterView->setLit({lit_.begin(), lit_.begin() + static_cast<std::ptrdiff_t>(litCount_)});
}

void MeterWindow::showTerminals() {
    show_terminals(unit, *meterView, round_.instrument(), round_.connected(),
                   round_.over() && round_.settled());
}

void MeterWindow::showMarked(QLabel* label, const QString& marked) {
    ruby::set_marked(label, marked);
}

QString MeterWindow::questionPrefix() const {
    return u"問題{もんだい}%1　"_qs.arg(round_.q_no() + 1);
}

QString MeterWindow::terminalLine() const {
    return round_.connected() == 0
               ? u"－端子{たんし}：まだつないでいません"_qs
               : reading::terminal_caption(round_.instrument(), round_.connected()) +
                     u"の－端子{たんし}につないでいます"_qs;
}

// The note on the procedure stays while the question is under way; off the scale, the
// explanation's lines say what to do and why, so the note goes with the question.
void MeterWindow::showNeedleAtRest(const QString& quiet) {
    const QString note = round_.not_largest_first() ? marking::largest_first_note() : QString();
    if (round_.over() && round_.settled()) {
        showMarked(question,
                   questionPrefix() + u"針{はり}が振{ふ}り切{き}れました。"_qs +
                       (note.isEmpty() ? u"この端子{たんし}では読{よ}めません。"_qs : note));
        set_colour(explanation, QPalette::WindowText, kWarning);
        showMarked(explanation, marking::overflow_message());
    } else {
        showMarked(question,
                   questionPrefix() +
                       u"針{はり}の指{さ}す目盛{めも}りを、最小目盛{さいしょうめも}りの10分{ぶん}の"
                       "1まで目分量{めぶんりょう}で読{よ}んで入力{にゅうりょく}しましょう。"_qs);
        set_colour(explanation, QPalette::WindowText, kAdvice);
        showMarked(explanation, note.isEmpty() ? quiet : note);
    }
}

void MeterWindow::showTexts() {
    using Stage = MeterRound::Stage;
    const int number = round_.q_no() + 1;
    switch (round_.stage()) {
        case Stage::Idle:
            return;
        case Stage::Asking:
            showQuestion();
            return;
        case Stage::Entered: {
            // After ×, the readings that would have been right come first: the verdict's large
            // letters and the explanation's lines have no room left for them. A question marked
            // × for what came before the reading has nothing to add about the reading.
            const QString accepted =
                round_.record(round_.q_no()).reading == Mark::Wrong
                    ? marking::accepted_line(round_.instrument(), round_.quantity(),
                                             round_.connected())
                    : QString();
            showMarked(
                question,
                accepted + (number < lesson::kQuestions
                                ? u"読{よ}み方{かた}をたしかめたら、「次{つぎ}」をおしましょう。"_qs
                                : u"「次{つぎ}」をおすと、結果{けっか}が出{で}ます。"_qs));
            return;
        }
        case Stage::Over:
            showMarked(question, u"練習{れんしゅう}が終{お}わりました。"_qs);
            return;
    }
}

QString MeterWindow::outcomeLines(const Marked&, const QString& said) const { return said; }

// The reading said to be right is the worked reading, the number its last line ends with.
void MeterWindow::showOutcome(const Marked& marked) {
    const marking::Feedback said =
        marking::feedback(round_.instrument(), marked.mark, marked.diagnosis, round_.quantity(),
                          round_.connected(), marked.worked.reading);
    set_colour(explanation, QPalette::WindowText, kAdvice);
    showMarked(verdict, said.verdict);
    showMarked(explanation, outcomeLines(marked, said.explanation));
    if (marked.mark == Mark::Right) return;
    for (int i = 0; i < kWorkedLines; ++i) showMarked(worked[i], marked.worked.lines[i]);
    std::array<int, 2> ticks{marked.worked.lower_tick, marked.worked.upper_tick};
    light(std::span<const int>(ticks.data(), ticks[0] == ticks[1] ? 1 : 2));
}

// With ふりがな the summary is lines of marked text, which is what a label with readings can show:
// the kinds then follow one another along the lines. Without, the kinds stand two to a row.
void MeterWindow::showSummary() {
    showMarked(verdict, u"練習{れんしゅう}の結果{けっか}"_qs);
    // The code takes the line of the terminal connected, which the summary has no use for.
    const results::Result result =
        *this->result(results::day_of(today_()).value_or(results::kDays));
    showMarked(terminalLabel, results::code_caption(result));
    resultLine_ = results::copy_line(result);
    const Tally marks = tally(round_);
    const QString counts = u"○ %1問{もん}　△ %2問{もん}　× %3問{もん}"_qs.arg(marks.right)
                               .arg(marks.fair)
                               .arg(marks.wrong);
    const SummaryText text = summaryText();
    if (furigana()) {
        QString marked = counts;
        for (const SummaryBlock& block : text.blocks)
            marked += u"\n"_qs + block.lines + block.kinds.join(u"、"_qs);
        showMarked(summary, marked);
        return;
    }
    // Rich text would otherwise fold the full-width spaces that set the marks apart. The lines
    // under the marks are smaller than the window's, for the tables of kinds to fit.
    QString html;
    for (std::size_t i = 0; i < text.blocks.size(); ++i) {
        const SummaryBlock& block = text.blocks[i];
        const QString lines =
            i == 0 ? u"<b style=\"font-size:%1px\">%2</b>\n"_qs.arg(text.counts_pixels)
                             .arg(ruby::plain(counts)) +
                         ruby::plain(block.lines)
                   : ruby::plain(block.lines);
        html += u"<div style=\"white-space:pre-wrap; font-size:%1px\">%2</div>"_qs
                    .arg(text.lines_pixels)
                    .arg(lines);
        if (!block.kinds.isEmpty()) html += two_per_row(block.kinds, text.lines_pixels);
    }
    summary->setText(html);
}

void MeterWindow::showPhase() {
    using Stage = MeterRound::Stage;
    const bool entry = round_.may_enter();
    const bool next = round_.stage() == Stage::Entered;
    const bool over = round_.stage() == Stage::Over;
    // As in the quiz: a button disabled while it has the focus would pass it on along the tab
    // order; the pupil's next keys belong in the entry box.
    if ((!entry && enterButton->hasFocus()) || (!next && nextButton->hasFocus()) ||
        (!over && (againButton->hasFocus() || copyButton->hasFocus())) || ownFocusLeaving()) {
        entryBox->setFocus();
    }
    enterButton->setEnabled(entry);
    nextButton->setEnabled(next);
    for (auto* spot : terminals_) spot->setEnabled(round_.may_connect());
    summary->setVisible(over);
    againButton->setVisible(over);
    copyButton->setVisible(over);
    explanation->setVisible(!over);
    for (QLabel* line : worked) line->setVisible(!over);
    showOwnPhase();
}

void MeterWindow::terminalClicked(int slot) {
    connectTerminal(round_.instrument().range_no_at_slot(slot));
}

void MeterWindow::stepTerminal(int direction) {
    if (const auto next =
            marking::stepped_terminal(round_.instrument(), round_.connected(), direction)) {
        connectTerminal(*next);
    }
}

void MeterWindow::connectTerminal(int range_no) {
    if (!round_.connect(range_no)) return;
    showTerminals();
    showTexts();
    moveNeedle();
}

void MeterWindow::quitClicked() {
    round_.leave();
    // The sweep that was going on returns at once, drawing nothing more.
    runtime().interruptPauses();
    showPhase();
    hide();
    emit left();
}

void MeterWindow::enterClicked() {
    if (!round_.may_enter()) return;
    const std::optional<Marked> marked = round_.enter(entryBox->text());
    if (!marked) {
        askForNumber();
        return;
    }
    setMark(round_.q_no(), marking::mark_symbol(round_.mark(round_.q_no())));
    showOutcome(*marked);
    showTexts();
    showPhase();
}

void MeterWindow::nextClicked() {
    const lesson::Advance advance = round_.next(runtime().random());
    if (advance == lesson::Advance::Refused) return;
    clearMarking();
    light({});
    questionAsked();
    showTerminals();
    if (advance == lesson::Advance::Over) showSummary();
    showTexts();
    showPhase();
    moveNeedle();
}

void MeterWindow::copyClicked() {
    if (round_.stage() != MeterRound::Stage::Over) return;
    QGuiApplication::clipboard()->setText(resultLine_);
    showMarked(question, u"練習{れんしゅう}が終{お}わりました。結果{けっか}をコピーしました。"_qs);
}

void MeterWindow::againClicked() {
    if (round_.stage() == MeterRound::Stage::Over) startRound(round_.instrument());
}

void MeterWindow::instrumentClicked(int index) {
    const Instrument& instrument = *kInstruments[static_cast<std::size_t>(index)];
    if (&instrument != &round_.instrument()) startRound(instrument);
}

void MeterWindow::setLightView(bool light) { colourControls(light); }

void MeterWindow::setFurigana(bool on) {
    showFurigana(on);
    if (round_.stage() == MeterRound::Stage::Over) showSummary();
}

}  // namespace meter_window
