#include "wiring/wiring_window.h"

#include <QShortcut>
#include <algorithm>

#include "controls/ruby_label.h"
#include "marking/terminals.h"
#include "platform/hot_spot.h"
#include "platform/runtime.h"
#include "wiring/wiring_result.h"

namespace wiring {

using circuit::Meter;
using circuit::Outcome;
using meter_window::kAdvice;
using meter_window::kWarning;

namespace {

constexpr int kCountsPixels = 18;
constexpr int kLinesPixels = 13;
// A needle driven backwards swings this many divisions past zero before its stop holds it.
constexpr double kBackStopDivisions = 1.5;

QString meter_name(const Instrument& instrument) { return QString::fromUtf8(instrument.name); }

// A point as a screen reader names it: by the source, the switch and the parts that meet there.
QString point_name(const circuit::Circuit& c, circuit::Node n) {
    QStringList names;
    int lines = 0;
    for (const circuit::Element& e : c.elements) {
        if (e.a != n && e.b != n) continue;
        ++lines;
        switch (e.kind) {
            case circuit::ElementKind::Source:
                names << (e.b == n ? u"電源の＋側"_qs : u"電源の－側"_qs);
                break;
            case circuit::ElementKind::Switch:
                names << u"スイッチ"_qs;
                break;
            case circuit::ElementKind::Part:
                names << e.name + (e.a == n ? u"の電流が入る側"_qs : u"の電流が出る側"_qs);
                break;
            default:
                break;
        }
    }
    if (names.isEmpty()) return lines >= 3 ? u"導線の分かれ目の点"_qs : u"導線の点"_qs;
    return names.join(u"、"_qs) + u"の点"_qs;
}

void show_marked(QLabel* label, const QString& marked) {
    ruby::set_marked(label, names_with_furigana(marked));
}

}  // namespace

WiringWindow::WiringWindow(platform::Runtime& runtime, WiringModel& model)
    : WiringLayout(runtime),
      model_(model),
      sweep_(runtime, kStep, [this] { return model_.serial(); }) {
    connect(switchButton, &QPushButton::clicked, this, &WiringWindow::switchClicked);
    connect(diagram, &DiagramView::clicked, this, &WiringWindow::circuitClicked);
    connect(screw, &ZeroScrew::turned, this, &WiringWindow::screwTurned);
    terminals_ =
        meter_window::make_terminal_spots(this, [this](int slot) { terminalClicked(slot); });
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { stepTerminal(-1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { stepTerminal(+1); });
    showInstrument(model_.instrument());
    placeTerminals();
    showPhase();
}

void WiringWindow::placeTerminals() {
    meter_window::place_terminal_spots(terminals_, *meterView, model_.instrument());
}

void WiringWindow::onActivated() {
    makeNeedle(model_.instrument().zero_position);
    startRound(model_.instrument());
}

void WiringWindow::startRound(const Instrument& instrument) {
    const bool other = &instrument != &model_.instrument();
    if (!model_.start(runtime().random(), instrument)) return;
    runtime().interruptPauses();
    if (other) {
        showInstrument(instrument);
        placeTerminals();
    }
    for (int q = 0; q < lesson::kQuestions; ++q) setMark(q, QString());
    entryBox->clear();
    verdict->clear();
    explanation->clear();
    meterView->setLit({});
    pending_.reset();
    firstPoint_.reset();
    needle_->rezero(instrument.zero_position);
    needle_->setBackStop(kBackStopDivisions * instrument.positions_per_division);
    placeNeedle();
    showCircuit();
    showTerminals();
    showTexts();
    showPhase();
    entryBox->setFocus();
}

// Straight to where it rests: the screw turns it by a tenth at a time, too little to sweep.
void WiringWindow::placeNeedle() {
    needle_->place(model_.target_position());
    model_.arrived();
    screw->setTurn(model_.rest_tenths());
}

void WiringWindow::moveNeedle() {
    if (!sweep_.run(
            *needle_, [this] { return model_.target_position(); }, [this] { showPhase(); })) {
        return;
    }
    model_.arrived();
    showTerminals();
    showTexts();
    showPhase();
}

// The circuit as it stands: the switch drawn closed while it is, the bulbs that light then, the
// meter the pupil placed, and what may be clicked next.
void WiringWindow::showCircuit() {
    using Phase = WiringModel::Phase;
    const bool closed = model_.phase() == Phase::Closed || model_.phase() == Phase::Entered;
    shown_ = model_.task().circuit;
    for (circuit::Element& e : shown_.elements) {
        if (e.kind == circuit::ElementKind::Switch) e.closed = closed;
    }
    circuit::DiagramScene scene;
    scene.circuit =
        model_.phase() == Phase::Idle || model_.phase() == Phase::Over ? nullptr : &shown_;
    scene.meter = pending_;
    scene.first_point = firstPoint_;
    const bool placing = model_.phase() == Phase::Placing;
    const bool choosing_end = pending_ && !pending_->polarity_chosen;
    scene.show_points = placing && !choosing_end;
    if (closed) scene.lit = model_.result().lit;
    scene.asked = model_.task().question.part;
    scene.font = font();
    scene.furigana = furigana();
    diagram->setScene(scene);

    std::vector<DiagramView::Target> targets;
    if (placing && scene.circuit) {
        if (choosing_end) {
            const auto ends = circuit::meter_ends(shown_, pending_->placement);
            for (int i = 0; i < 2; ++i) {
                targets.push_back(
                    {u"End_%1"_qs.arg(i),
                     u"%1のこちらのはしを＋端子にする"_qs.arg(meter_name(model_.instrument())),
                     ends[static_cast<std::size_t>(i)]});
            }
        } else {
            for (circuit::Node n = 0; n < shown_.nodes; ++n) {
                targets.push_back(
                    {u"Point_%1"_qs.arg(n), point_name(shown_, n), circuit::node_point(shown_, n)});
            }
            for (int w : shown_.indices_of(circuit::ElementKind::Wire)) {
                const auto path = circuit::wire_path(shown_, w);
                targets.push_back({u"Wire_%1"_qs.arg(w), u"導線"_qs, (path[0] + path[1]) / 2});
            }
        }
    }
    diagram->setTargets(std::move(targets));
}

void WiringWindow::showTerminals() {
    meter_window::show_terminals(unit, *meterView, model_.instrument(), model_.connected(),
                                 model_.over() && model_.settled());
}

QString WiringWindow::missing() const {
    const QString name = meter_name(model_.instrument());
    if (!model_.placement()) {
        return (pending_ ? u"%1の＋端子{たんし}にする側{がわ}の「？」をクリックしましょう。"_qs
                         : u"先{さき}に、%1を回路{かいろ}につなぎましょう。"_qs)
            .arg(name);
    }
    if (model_.connected() == 0) return u"－端子{たんし}を選{えら}んで、つなぎましょう。"_qs;
    return {};
}

void WiringWindow::showTexts() {
    using Phase = WiringModel::Phase;
    const Instrument& instrument = model_.instrument();
    const int number = model_.q_no() + 1;
    const QString prefix = u"問題{もんだい}%1　"_qs.arg(number) + ask(model_.task());
    const QString name = meter_name(instrument);
    switch (model_.phase()) {
        case Phase::Idle:
            return;
        case Phase::Entered: {
            const QString accepted =
                model_.mark(model_.q_no()) == Mark::Wrong && !model_.miswired()
                    ? marking::accepted_line(instrument, model_.quantity(), model_.connected())
                    : QString();
            show_marked(
                question,
                accepted + (number < lesson::kQuestions
                                ? u"読{よ}み方{かた}をたしかめたら、「次{つぎ}」をおしましょう。"_qs
                                : u"「次{つぎ}」をおすと、結果{けっか}が出{で}ます。"_qs));
            return;
        }
        case Phase::Over:
            show_marked(question, u"練習{れんしゅう}が終{お}わりました。"_qs);
            return;
        case Phase::Placing:
        case Phase::Closed:
            break;
    }
    show_marked(connection, model_.connected() == 0
                                ? u"－端子{たんし}：まだつないでいません"_qs
                                : reading::terminal_caption(instrument, model_.connected()) +
                                      u"の－端子{たんし}につないでいます"_qs);
    const QString note = model_.not_largest_first() ? marking::largest_first_note() : QString();
    if (model_.phase() == Phase::Placing) {
        QString step;
        if (!pending_) {
            step =
                firstPoint_
                    ? u"%1をつなぐ、もう1つの点{てん}をクリックしましょう。"_qs.arg(name)
                    : u"%1を入{い}れる導線{どうせん}をクリックするか、つなぐ2つの点{てん}を順{じゅん}にクリックしましょう。"_qs
                          .arg(name);
        } else if (!pending_->polarity_chosen) {
            step = u"%1の＋端子{たんし}にする側{がわ}の「？」をクリックしましょう。"_qs.arg(name);
        } else if (model_.connected() == 0) {
            step =
                u"－端子{たんし}を選{えら}びましょう。まず、いちばん大{おお}きい－端子{たんし}につなぎます。"_qs;
        } else {
            step = u"つなぎ終{お}わったら、スイッチを入{い}れましょう。"_qs;
        }
        show_marked(question, prefix + step);
        verdict->clear();
        controls::set_colour(explanation, QPalette::WindowText, kAdvice);
        show_marked(explanation, note);
        return;
    }
    const circuit::Result& result = model_.result();
    if (result.outcome != Outcome::Right) {
        show_marked(
            question,
            u"問題{もんだい}%1　スイッチを切{き}って、つなぎ直{なお}しましょう。"_qs.arg(number));
        show_marked(verdict, marking::mark_symbol(Mark::Wrong) + u"　つなぎ方{かた}のまちがい"_qs);
        controls::set_colour(explanation, QPalette::WindowText, kWarning);
        show_marked(explanation, circuit::explain(model_.task().circuit, result));
        return;
    }
    show_marked(verdict,
                model_.miswired() ? u"つなぎ直{なお}せました"_qs : u"正{ただ}しくつなげました"_qs);
    if (model_.over() && model_.settled()) {
        show_marked(question,
                    u"問題{もんだい}%1　針{はり}が振{ふ}り切{き}れました。"_qs.arg(number) +
                        (note.isEmpty() ? u"この端子{たんし}では読{よ}めません。"_qs : note));
        controls::set_colour(explanation, QPalette::WindowText, kWarning);
        show_marked(explanation, marking::overflow_message());
    } else {
        show_marked(
            question,
            u"問題{もんだい}%1　針{はり}の指{さ}す目盛{めも}りを、最小目盛{さいしょうめも}りの10分{ぶん}の1まで目分量{めぶんりょう}で読{よ}んで入力{にゅうりょく}しましょう。"_qs
                .arg(number));
        controls::set_colour(explanation, QPalette::WindowText, kAdvice);
        show_marked(explanation,
                    note.isEmpty() ? circuit::explain(model_.task().circuit, result) : note);
    }
}

void WiringWindow::showOutcome(const WiringModel::Outcome& outcome) {
    const Instrument& instrument = model_.instrument();
    const marking::Feedback said =
        marking::feedback(instrument, outcome.mark, outcome.diagnosis, model_.quantity(),
                          model_.connected(), outcome.worked.reading);
    controls::set_colour(explanation, QPalette::WindowText, kAdvice);
    show_marked(verdict, said.verdict);
    QString lines = outcome.zero_not_set ? u"針{はり}が0からずれたまま読{よ}みました。はかる前{"
                                           u"まえ}に、調節{ちょうせつ}ねじで針{はり}を0に"
                                           "合{あ}わせます（零点調整{れいてんちょうせい}）。"_qs
                                         : said.explanation;
    if (model_.miswired()) {
        lines =
            u"最初{さいしょ}のつなぎ方{かた}がまちがっていたので、この問題{もんだい}は×です。"_qs +
            (lines.isEmpty() ? QString() : u"\n"_qs + lines);
    }
    show_marked(explanation, lines);
    if (outcome.mark == Mark::Right) return;
    for (int i = 0; i < kWorkedLines; ++i) show_marked(worked[i], outcome.worked.lines[i]);
    std::array<int, 2> ticks{outcome.worked.lower_tick, outcome.worked.upper_tick};
    meterView->setLit({ticks.begin(), ticks.begin() + (ticks[0] == ticks[1] ? 1 : 2)});
}

void WiringWindow::showSummary() {
    const WiringModel::Summary s = model_.summary();
    QStringList connections;
    for (int k = 0; k < kOutcomes; ++k) {
        const auto outcome = static_cast<Outcome>(k);
        const int count = s.connections[static_cast<std::size_t>(k)];
        if (outcome == Outcome::Right || count == 0) continue;
        connections << u"%1 %2回{かい}"_qs.arg(outcome_name(outcome)).arg(count);
    }
    QStringList readings;
    if (s.zero_not_set > 0)
        readings << u"零点調整{れいてんちょうせい}をしていない %1問{もん}"_qs.arg(s.zero_not_set);
    for (int i = 1; i <= marking::kMistakeKinds; ++i) {
        const int k = i % marking::kMistakeKinds;
        if (s.mistakes[static_cast<std::size_t>(k)] == 0) continue;
        readings << u"%1 %2問{もん}"_qs.arg(marking::mistake_name(static_cast<marking::Mistake>(k)))
                        .arg(s.mistakes[static_cast<std::size_t>(k)]);
    }
    show_marked(verdict, u"練習{れんしゅう}の結果{けっか}"_qs);
    const results::Result result =
        *result_of(model_, results::day_of(today_()).value_or(results::kDays));
    show_marked(connection, results::code_caption(result));
    resultLine_ = results::copy_line(result);
    const QString counts =
        u"○ %1問{もん}　△ %2問{もん}　× %3問{もん}"_qs.arg(s.right).arg(s.fair).arg(s.wrong);
    const QString lines =
        u"1回目{かいめ}で正{ただ}しくつなげた問題{もんだい}：%1問{もん}\nつなぎ方{かた}のまちがい：%2"_qs
            .arg(s.right_first_time)
            .arg(connections.isEmpty() ? u"なし"_qs : QString());
    const QString more =
        u"振{ふ}り切{き}れた問題{もんだい}：%1問{もん}\nいちばん大{おお}きい－端子{たんし}から"
        "始{はじ}めなかった問題{もんだい}：%2問{もん}\n読{よ}みのまちがい：%3"_qs.arg(s.overflowed)
            .arg(s.not_largest_first)
            .arg(readings.isEmpty() ? u"なし"_qs : QString());
    // With ふりがな the summary is lines of marked text, the kinds one after another.
    if (furigana()) {
        show_marked(summary, counts + u"\n"_qs + lines + connections.join(u"、"_qs) + u"\n"_qs +
                                 more + readings.join(u"、"_qs));
        return;
    }
    const auto block = [](const QString& text) {
        return u"<div style=\"white-space:pre-wrap; font-size:%1px\">%2</div>"_qs.arg(kLinesPixels)
            .arg(text);
    };
    summary->setText(
        block(u"<b style=\"font-size:%1px\">%2</b>"_qs.arg(kCountsPixels).arg(ruby::plain(counts)) +
              u"\n"_qs + ruby::plain(lines)) +
        (connections.isEmpty() ? QString() : meter_window::two_per_row(connections, kLinesPixels)) +
        block(ruby::plain(more)) +
        (readings.isEmpty() ? QString() : meter_window::two_per_row(readings, kLinesPixels)));
}

void WiringWindow::showPhase() {
    using Phase = WiringModel::Phase;
    const bool entry = model_.may_enter();
    const bool next = model_.phase() == Phase::Entered;
    const bool over = model_.phase() == Phase::Over;
    const bool placing = model_.phase() == Phase::Placing;
    const bool closed = model_.phase() == Phase::Closed;
    if ((!entry && enterButton->hasFocus()) || (!next && nextButton->hasFocus()) ||
        (!over && (againButton->hasFocus() || copyButton->hasFocus())) ||
        (!(placing || closed) && switchButton->hasFocus()) || (!placing && screw->hasFocus())) {
        entryBox->setFocus();
    }
    enterButton->setEnabled(entry);
    nextButton->setEnabled(next);
    switchButton->setEnabled(placing || closed);
    static_cast<ruby::RubyButton*>(switchButton)
        ->setMarkedText(closed ? u"スイッチを切{き}る"_qs : u"スイッチを入{い}れる"_qs);
    screw->setEnabled(placing);
    for (auto* spot : terminals_) spot->setEnabled(placing || closed);
    summary->setVisible(over);
    againButton->setVisible(over);
    copyButton->setVisible(over);
    // 結果をコピー takes the place of 明るい画面 at the end of a round.
    lightButton->setVisible(!over);
    explanation->setVisible(!over);
    for (QLabel* line : worked) line->setVisible(!over);
}

void WiringWindow::circuitClicked(QPointF at) {
    using Phase = WiringModel::Phase;
    const Phase phase = model_.phase();
    if (phase == Phase::Closed) {
        if (circuit::switch_at(shown_, at)) switchClicked();
        return;
    }
    if (phase != Phase::Placing) return;
    const circuit::Circuit& c = model_.task().circuit;
    if (circuit::switch_at(c, at)) {
        switchClicked();
        return;
    }
    const Meter kind = meter_of(model_.instrument());
    if (pending_) {
        if (const auto end = circuit::meter_end_at(c, pending_->placement, at)) {
            // The end clicked becomes the + terminal's; a second click on the other swaps them.
            if (*end == 1) std::swap(pending_->placement.plus, pending_->placement.minus);
            pending_->polarity_chosen = true;
            model_.place(pending_->placement);
            showCircuit();
            showTexts();
            return;
        }
    }
    // Either meter goes either way, into a wire or across two points: which is right is for the
    // pupil to know.
    if (const auto point = circuit::node_at(c, at)) {
        if (!firstPoint_ || *firstPoint_ == *point) {
            firstPoint_ = firstPoint_ ? std::nullopt : point;
            pending_.reset();
            model_.unplace();
        } else {
            pending_ =
                circuit::Placed{circuit::Placement::across(kind, *firstPoint_, *point), false};
            firstPoint_.reset();
        }
    } else if (const auto wire = circuit::wire_at(c, at)) {
        firstPoint_.reset();
        pending_ = circuit::Placed{circuit::Placement::into_wire(c, kind, *wire, true), false};
        model_.unplace();
    } else {
        return;
    }
    showCircuit();
    showTexts();
}

void WiringWindow::setLightView(bool light) { colourControls(light); }

// The summary is written anew in the form the mode can show.
void WiringWindow::setFurigana(bool on) {
    showFurigana(on);
    showCircuit();
    if (model_.phase() == WiringModel::Phase::Over) showSummary();
}

void WiringWindow::screwTurned(int tenths) {
    if (!model_.turn_screw(tenths)) return;
    placeNeedle();
}

void WiringWindow::switchClicked() {
    using Phase = WiringModel::Phase;
    if (model_.phase() == Phase::Closed) {
        model_.open_switch();
        meterView->setLit({});
        showCircuit();
        showTerminals();
        showTexts();
        showPhase();
        moveNeedle();
        return;
    }
    if (model_.phase() != Phase::Placing) return;
    if (!model_.may_close()) {
        controls::set_colour(explanation, QPalette::WindowText, kAdvice);
        show_marked(explanation, missing());
        return;
    }
    model_.close_switch();
    // With the switch closed the meter is read: the keys the pupil presses next are the reading,
    // whether the switch was closed from its button or on the circuit by the keyboard.
    entryBox->setFocus();
    showCircuit();
    showTerminals();
    showTexts();
    showPhase();
    // A meter that takes the whole current is thrown against its stop at once.
    if (model_.result().outcome == Outcome::AmmeterAcross) {
        needle_->place(model_.target_position());
        model_.arrived();
        showTerminals();
        showTexts();
        showPhase();
        return;
    }
    moveNeedle();
}

void WiringWindow::terminalClicked(int slot) {
    if (!model_.connect(model_.instrument().range_no_at_terminal(slot))) return;
    showTerminals();
    showTexts();
    moveNeedle();
}

void WiringWindow::stepTerminal(int direction) {
    using Phase = WiringModel::Phase;
    if (model_.phase() != Phase::Placing && model_.phase() != Phase::Closed) return;
    const Instrument& instrument = model_.instrument();
    if (const auto next = marking::stepped_terminal(instrument, model_.connected(), direction))
        terminalClicked(instrument.range(*next).terminal);
}

void WiringWindow::quitClicked() {
    model_.leave();
    runtime().interruptPauses();
    showPhase();
    hide();
    emit left();
}

void WiringWindow::enterClicked() {
    if (!model_.may_enter()) return;
    const std::optional<WiringModel::Outcome> outcome = model_.enter(entryBox->text());
    if (!outcome) {
        askForNumber();
        return;
    }
    // The question's mark, not the reading's as in the practice: a first closing wired wrong
    // makes even a right reading ×.
    setMark(model_.q_no(), marking::mark_symbol(model_.mark(model_.q_no())));
    showOutcome(*outcome);
    showTexts();
    showPhase();
}

void WiringWindow::nextClicked() {
    if (model_.phase() != WiringModel::Phase::Entered) return;
    const WiringModel::Advance advance = model_.next(runtime().random());
    if (advance == WiringModel::Advance::Refused) return;
    clearMarking();
    meterView->setLit({});
    pending_.reset();
    firstPoint_.reset();
    showCircuit();
    showTerminals();
    if (advance == WiringModel::Advance::Over) showSummary();
    showTexts();
    showPhase();
    screw->setTurn(model_.rest_tenths());
    moveNeedle();
}

void WiringWindow::copyClicked() {
    if (model_.phase() == WiringModel::Phase::Over) copyResult();
}

void WiringWindow::againClicked() {
    if (model_.phase() != WiringModel::Phase::Over) return;
    startRound(model_.instrument());
}

void WiringWindow::instrumentClicked(int index) {
    const Instrument& instrument = *kInstruments[static_cast<std::size_t>(index)];
    if (&instrument == &model_.instrument()) return;
    startRound(instrument);
}

void WiringWindow::closedFromFrame() { quitClicked(); }

}  // namespace wiring
