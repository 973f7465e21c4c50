#include "practice/practice_window.h"

#include <QShortcut>
#include <algorithm>
#ifdef Q_OS_WASM
#include <emscripten/val.h>
#else
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#endif

#include "controls/ruby_label.h"
#include "meter/face.h"
#include "meter/geometry.h"
#include "platform/hot_spot.h"
#include "platform/runtime.h"
#include "practice/practice_result.h"
#include "practice/sheet_dialog.h"
#include "worksheet/worksheet.h"

namespace practice {

namespace {

constexpr int kCountsPixels = 20;  // the line of ○, △ and × counts in the round's summary
constexpr int kLinesPixels = 14;   // its lines under them

// What the question has the pupil measure: a voltmeter stands across the battery, an ammeter in
// the circuit, where the current flows.
QString what_is_measured(const Instrument& instrument) {
    return instrument.kind == meter::InstrumentKind::Voltmeter
               ? u"電池{でんち}の電圧{でんあつ}をはかります。"_qs
               : u"回路{かいろ}に流{なが}れる電流{でんりゅう}をはかります。"_qs;
}

// Saved where the teacher says, or in the browser, which has no folders to save into, handed
// to it as a download.
void save_sheet(QWidget* window, const worksheet::Options& options) {
    QStringList names;
    for (const Instrument* instrument : options.instruments)
        names << QString::fromUtf8(instrument->name);
    // The seed in the name keeps one sheet from being saved over another.
    const QString name = u"練習プリント_%1_%2.pdf"_qs.arg(names.join(u'・')).arg(options.seed);
#ifdef Q_OS_WASM
    // Through a link to it that is clicked at once, as Qt's own saving does it in the browser;
    // the browser build leaves Qt's file dialog out.
    Q_UNUSED(window);
    using emscripten::val;
    const QByteArray pdf = worksheet::pdf(options);
    val parts = val::array();
    parts.call<void>("push",
                     val::global("Uint8Array")
                         .new_(emscripten::typed_memory_view(
                             pdf.size(), reinterpret_cast<const unsigned char*>(pdf.data()))));
    val type = val::object();
    type.set("type", std::string("application/pdf"));
    const val url =
        val::global("URL").call<val>("createObjectURL", val::global("Blob").new_(parts, type));
    val link = val::global("document").call<val>("createElement", std::string("a"));
    link.set("href", url);
    link.set("download", name.toStdString());
    link.set("style", std::string("display:none"));
    val body = val::global("document")["body"];
    body.call<void>("appendChild", link);
    link.call<void>("click");
    body.call<void>("removeChild", link);
    val::global("URL").call<void>("revokeObjectURL", url);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        window, u"練習プリントの保存"_qs, QDir(folder).filePath(name), u"PDF (*.pdf)"_qs);
    if (!path.isEmpty()) {
        if (const QString error = worksheet::save(options, path); !error.isEmpty()) {
            QMessageBox::warning(window, u"練習プリント"_qs, error);
        }
    }
#endif
}

}  // namespace

PracticeWindow::PracticeWindow(platform::Runtime& runtime, PracticeModel& model)
    : PracticeLayout(runtime),
      model_(model),
      sweep_(runtime, kStep, [this] { return model_.serial(); }) {
    connect(printButton, &QPushButton::clicked, this, &PracticeWindow::printClicked);
    connect(wiringButton, &QPushButton::clicked, this,
            [this] { emit wiringAsked(model_.instrument()); });
    terminals_ =
        meter_window::make_terminal_spots(this, [this](int slot) { terminalClicked(slot); });
    // Digits, the point and Return belong to the entry; the arrows up and down mean nothing to
    // it, nor to the keypad's buttons.
    new QShortcut(QKeySequence(Qt::Key_Down), this, [this] { stepTerminal(-1); });
    new QShortcut(QKeySequence(Qt::Key_Up), this, [this] { stepTerminal(+1); });
    showInstrument(model_.instrument());
    placeTerminals();
    showPhase();
}

void PracticeWindow::placeTerminals() {
    meter_window::place_terminal_spots(terminals_, *meterView, model_.instrument());
}

// Each show starts a round with a needle of its own at zero.
void PracticeWindow::onActivated() {
    makeNeedle(model_.instrument().zero_position);
    startRound(model_.instrument());
}

void PracticeWindow::setLightView(bool light) { colourControls(light); }

// The summary is written anew in the form the mode can show.
void PracticeWindow::setFurigana(bool on) {
    showFurigana(on);
    if (model_.phase() == PracticeModel::Phase::Over) showSummary();
}

// A sweep of the round before, if any, returns at once and draws nothing more: the one needle
// is this round's, at its instrument's zero.
void PracticeWindow::startRound(const Instrument& instrument) {
    const bool other = &instrument != &model_.instrument();
    if (!model_.start(runtime().random(), instrument)) return;
    runtime().interruptPauses();
    if (other) {
        showInstrument(instrument);
        placeTerminals();
    }
    for (int q = 0; q < lesson::kQuestions; ++q) setMark(q, QString());
    entryBox->clear();
    needle_->rezero(instrument.zero_position);
    drawMeter();
    showTerminals();
    needle_->place(instrument.zero_position);
    model_.arrived();
    showTexts();
    showPhase();
    entryBox->setFocus();
}

void PracticeWindow::drawMeter() {
    litCount_ = 0;
    meterView->setLit({});
    for (int slot = 0; slot < meter::kTerminalCount; ++slot) {
        meterView->setLook(slot, meter::TerminalLook::Plain);
    }
}

// The sweep under way, if any, follows the model's target itself.
void PracticeWindow::moveNeedle() {
    if (!sweep_.run(
            *needle_, [this] { return model_.target_position(); }, [this] { showPhase(); })) {
        return;
    }
    model_.arrived();
    showTerminals();
    showTexts();
    showPhase();
}

void PracticeWindow::light(std::span<const int> ticks) {
    litCount_ = std::min(ticks.size(), lit_.size());
    std::copy_n(ticks.begin(), litCount_, lit_.begin());
    meterView->setLit({lit_.begin(), lit_.begin() + static_cast<std::ptrdiff_t>(litCount_)});
}

void PracticeWindow::showTerminals() {
    meter_window::show_terminals(unit, *meterView, model_.instrument(), model_.connected(),
                                 model_.over() && model_.settled());
}

void PracticeWindow::showTexts() {
    using Phase = PracticeModel::Phase;
    const Instrument& instrument = model_.instrument();
    const int number = model_.q_no() + 1;
    const QString prefix = u"問題{もんだい}%1　"_qs.arg(number);
    switch (model_.phase()) {
        case Phase::Idle:
            return;
        case Phase::Question:
            break;
        case Phase::Entered: {
            // After ×, the readings that would have been right come first: the verdict's large
            // letters and the explanation's lines have no room left for them.
            const QString accepted =
                model_.mark(model_.q_no()) == Mark::Wrong
                    ? marking::accepted_line(instrument, model_.quantity(), model_.connected())
                    : QString();
            ruby::set_marked(
                question,
                accepted + (number < lesson::kQuestions
                                ? u"読{よ}み方{かた}をたしかめたら、「次{つぎ}」をおしましょう。"_qs
                                : u"「次{つぎ}」をおすと、結果{けっか}が出{で}ます。"_qs));
            return;
        }
        case Phase::Over:
            ruby::set_marked(question, u"練習{れんしゅう}が終{お}わりました。"_qs);
            return;
    }
    verdict->clear();
    for (QLabel* line : worked) line->clear();
    if (model_.connected() == 0) {
        ruby::set_marked(question,
                         prefix + what_is_measured(instrument) +
                             u"まず、いちばん大{おお}きい－端子{たんし}につなぎましょう。"_qs);
        ruby::set_marked(connection, u"－端子{たんし}：まだつないでいません"_qs);
        explanation->clear();
        return;
    }
    ruby::set_marked(connection, reading::terminal_caption(instrument, model_.connected()) +
                                     u"の－端子{たんし}につないでいます"_qs);
    // The note on the procedure stays while the question is under way; off the scale, the
    // explanation's lines say what to do and why, so the note goes with the question.
    const QString note = model_.not_largest_first() ? marking::largest_first_note() : QString();
    if (model_.over() && model_.settled()) {
        ruby::set_marked(question,
                         prefix + u"針{はり}が振{ふ}り切{き}れました。"_qs +
                             (note.isEmpty() ? u"この端子{たんし}では読{よ}めません。"_qs : note));
        controls::set_colour(explanation, QPalette::WindowText, meter_window::kWarning);
        ruby::set_marked(explanation, marking::overflow_message());
    } else {
        ruby::set_marked(
            question,
            prefix +
                u"針{はり}の指{さ}す目盛{めも}りを、最小目盛{さいしょうめも}りの10分{ぶん}の"
                "1まで目分量{めぶんりょう}で読{よ}んで入力{にゅうりょく}しましょう。"_qs);
        controls::set_colour(explanation, QPalette::WindowText, meter_window::kAdvice);
        ruby::set_marked(explanation, note);
    }
}

// The reading said to be right is the worked reading, the number its last line ends with.
void PracticeWindow::showOutcome(const PracticeModel::Outcome& outcome) {
    const Instrument& instrument = model_.instrument();
    const marking::Feedback said =
        marking::feedback(instrument, outcome.mark, outcome.diagnosis, model_.quantity(),
                          model_.connected(), outcome.worked.reading);
    controls::set_colour(explanation, QPalette::WindowText, meter_window::kAdvice);
    ruby::set_marked(verdict, said.verdict);
    ruby::set_marked(explanation, said.explanation);
    if (outcome.mark == Mark::Right) return;
    for (int i = 0; i < kWorkedLines; ++i) ruby::set_marked(worked[i], outcome.worked.lines[i]);
    std::array<int, 2> ticks{outcome.worked.lower_tick, outcome.worked.upper_tick};
    light(std::span<const int>(ticks.data(), ticks[0] == ticks[1] ? 1 : 2));
}

// The kinds of mistake two to a row, the unnamed ones last. With ふりがな the summary is lines of
// marked text, which is what a label with readings can show: the kinds then follow one another
// along the lines.
void PracticeWindow::showSummary() {
    const PracticeModel::Summary s = model_.summary();
    QStringList kinds;
    for (int i = 1; i <= kMistakeKinds; ++i) {
        const int k = i % kMistakeKinds;
        if (s.mistakes[k] == 0) continue;
        kinds << u"%1 %2問{もん}"_qs.arg(marking::mistake_name(static_cast<Mistake>(k)))
                     .arg(s.mistakes[k]);
    }
    ruby::set_marked(verdict, u"練習{れんしゅう}の結果{けっか}"_qs);
    // The code takes the line of the terminal connected, which the summary has no use for.
    const results::Result result =
        *result_of(model_, results::day_of(today_()).value_or(results::kDays));
    ruby::set_marked(connection, results::code_caption(result));
    resultLine_ = results::copy_line(result);
    const QString counts =
        u"○ %1問{もん}　△ %2問{もん}　× %3問{もん}"_qs.arg(s.right).arg(s.fair).arg(s.wrong);
    const QString lines =
        u"振{ふ}り切{き}れた問題{もんだい}（端子{たんし}の選{えら}びまちがい）：%1問{もん}\n"
        "いちばん大{おお}きい－端子{たんし}から始{はじ}めなかった問題{もんだい}：%2問{もん}\n"
        "まちがいの種類{しゅるい}：%3"_qs.arg(s.terminal_mistakes)
            .arg(s.not_largest_first)
            .arg(kinds.isEmpty() ? u"なし"_qs : QString());
    if (furigana()) {
        ruby::set_marked(summary, counts + u"\n"_qs + lines + kinds.join(u"、"_qs));
        return;
    }
    // Rich text would otherwise fold the full-width spaces that set the marks apart. The lines
    // under the marks are smaller than the window's, for the table of kinds to fit.
    summary->setText(
        u"<div style=\"white-space:pre-wrap; font-size:%1px\"><b style=\"font-size:%2px\">%3</b>"
        "\n%4</div>"_qs.arg(kLinesPixels)
            .arg(kCountsPixels)
            .arg(ruby::plain(counts), ruby::plain(lines)) +
        (kinds.isEmpty() ? QString() : meter_window::two_per_row(kinds, kLinesPixels)));
}

void PracticeWindow::showPhase() {
    using Phase = PracticeModel::Phase;
    const bool entry = model_.may_enter();
    const bool next = model_.phase() == Phase::Entered;
    const bool over = model_.phase() == Phase::Over;
    // As in the quiz: a button disabled while it has the focus would pass it on along the tab
    // order; the pupil's next keys belong in the entry box.
    if ((!entry && enterButton->hasFocus()) || (!next && nextButton->hasFocus()) ||
        (!over && (againButton->hasFocus() || copyButton->hasFocus()))) {
        entryBox->setFocus();
    }
    enterButton->setEnabled(entry);
    nextButton->setEnabled(next);
    for (auto* spot : terminals_) spot->setEnabled(model_.phase() == Phase::Question);
    summary->setVisible(over);
    againButton->setVisible(over);
    copyButton->setVisible(over);
    explanation->setVisible(!over);
    for (QLabel* line : worked) line->setVisible(!over);
}

void PracticeWindow::terminalClicked(int slot) {
    if (!model_.connect(model_.instrument().range_no_at_terminal(slot))) return;
    showTerminals();
    showTexts();
    moveNeedle();
}

void PracticeWindow::stepTerminal(int direction) {
    if (model_.phase() != PracticeModel::Phase::Question) return;
    const Instrument& instrument = model_.instrument();
    if (const auto next = marking::stepped_terminal(instrument, model_.connected(), direction))
        terminalClicked(instrument.range(*next).terminal);
}

void PracticeWindow::quitClicked() {
    model_.leave();
    // The sweep that was going on returns at once, drawing nothing more.
    runtime().interruptPauses();
    showPhase();
    hide();
    emit left();
}

void PracticeWindow::enterClicked() {
    if (!model_.may_enter()) return;
    const std::optional<PracticeModel::Outcome> outcome = model_.enter(entryBox->text());
    if (!outcome) {
        askForNumber();
        return;
    }
    setMark(model_.q_no(), marking::mark_symbol(outcome->mark));
    showOutcome(*outcome);
    showTexts();
    showPhase();
}

void PracticeWindow::nextClicked() {
    if (model_.phase() != PracticeModel::Phase::Entered) return;
    const PracticeModel::Advance advance = model_.next(runtime().random());
    if (advance == PracticeModel::Advance::Refused) return;
    clearMarking();
    if (litCount_ > 0) light({});
    showTerminals();
    if (advance == PracticeModel::Advance::Over) showSummary();
    showTexts();
    showPhase();
    moveNeedle();
}

void PracticeWindow::copyClicked() {
    if (model_.phase() == PracticeModel::Phase::Over) copyResult();
}

void PracticeWindow::againClicked() {
    if (model_.phase() != PracticeModel::Phase::Over) return;
    startRound(model_.instrument());
}

// Practice loses nothing that matters in a new round, so a change of instrument starts one at
// any moment; the instrument under way keeps its round.
void PracticeWindow::instrumentClicked(int index) {
    const Instrument& instrument = *kInstruments[static_cast<std::size_t>(index)];
    if (&instrument == &model_.instrument()) return;
    startRound(instrument);
}

// The sheet has a seed of its own, so the round's questions, drawn from the program's random
// source, are the same whether or not a sheet was made meanwhile. The dialog answers by a
// signal, as the browser needs; cancelled, it makes nothing.
void PracticeWindow::printClicked() {
    auto* dialog = new SheetDialog(model_.instrument(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SheetDialog::chosen, this, [this](worksheet::Options options) {
        options.seed = worksheet::chosen_seed();
        save_sheet(this, options);
        // The pupil's next keys belong in the entry box, as after every other button.
        entryBox->setFocus();
    });
    connect(dialog, &QDialog::rejected, this, [this] { entryBox->setFocus(); });
    dialog->open();
}

// Closing the window through its frame is 終　了.
void PracticeWindow::closedFromFrame() { quitClicked(); }

}  // namespace practice
