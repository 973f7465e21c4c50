/*
 * Carries the pupil's actions into the model and redraws the window from what the model then says.
 * Clicks on the drawing arrive in circuitClicked, which places the meter or passes a click on the
 * switch to switchClicked; that one closes or opens the circuit and starts the needle. The window
 * keeps no progress of its own: the phase, the pending meter and the solver's result are read from
 * the model at each redraw, so the model has to be changed first and the show functions called
 * after. The overrides give the base window its texts and the state of the controls added here.
 */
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
        // Counted for wires too, which add no name: a point where three wires meet ends with lines
        // at 3 and no names, and is called a branching point, while one joining two wires is a
        // plain point on the wire.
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

}  // namespace

// Keeps a reference to the model, so the model has to outlive the window; WiringProgram declares
// it before the window, and members are destroyed in reverse order. showIdle() comes last, once
// the controls are connected.
WiringWindow::WiringWindow(platform::Runtime& runtime, WiringModel& model)
    : WiringLayout(runtime, model), model_(model) {
    connect(switchButton, &QPushButton::clicked, this, &WiringWindow::switchClicked);
    connect(diagram, &DiagramView::clicked, this, &WiringWindow::circuitClicked);
    connect(screw, &ZeroScrew::turned, this, &WiringWindow::screwTurned);
    showIdle();
}

void WiringWindow::roundStarted() {
    // The stop is set in the needle's positions, not divisions: at 10 positions to a division it
    // would stand 15 positions past zero. It depends on the instrument, so it is set again for
    // each round.
    needle_->setBackStop(kBackStopDivisions * model_.instrument().positions_per_division);
}

void WiringWindow::questionAsked() {
    showCircuit();
    screw->setTurn(model_.rest_tenths());
}

void WiringWindow::placeNeedle() {
    needle_->place(model_.target_position());
    // The needle is put in place without a sweep, so the model is told here that it has arrived.
    model_.arrived();
    screw->setTurn(model_.rest_tenths());
}

void WiringWindow::showMarked(QLabel* label, const QString& marked) {
    ruby::set_marked(label, names_with_furigana(marked));
}

std::optional<results::Result> WiringWindow::result(int day) const {
    return result_of(model_, day);
}

// The circuit as it stands: the switch drawn closed while it is, the bulbs that light then, the
// meter the pupil placed, and what may be clicked next.
void WiringWindow::showCircuit() {
    using Phase = WiringModel::Phase;
    // Entered still draws the switch closed, although neither the button nor the drawing opens it
    // in that phase.
    const bool closed = model_.phase() == Phase::Closed || model_.phase() == Phase::Entered;
    // The switch is set on a copy, which leaves the task's own circuit unchanged.
    shown_ = model_.task().circuit;
    for (circuit::Element& e : shown_.elements) {
        if (e.kind == circuit::ElementKind::Switch) e.closed = closed;
    }
    const std::optional<circuit::Placed>& pending = model_.pending();
    circuit::DiagramScene scene;
    // The scene takes a pointer, not a copy, so it points at the member shown_, which lasts beyond
    // this call. Before and after a round there is no circuit to draw.
    scene.circuit =
        model_.phase() == Phase::Idle || model_.phase() == Phase::Over ? nullptr : &shown_;
    scene.meter = pending;
    scene.first_point = model_.first_point();
    const bool placing = model_.phase() == Phase::Placing;
    // Once a meter is pending and its + end isn't chosen, the points are hidden and its two ends
    // become the targets. When the end is chosen the points come back, so the meter can still be
    // moved.
    const bool choosing_end = pending && !pending->polarity_chosen;
    scene.show_points = placing && !choosing_end;
    if (closed) scene.lit = model_.result().lit;
    scene.asked = model_.task().question.part;
    scene.font = font();
    scene.furigana = furigana();
    diagram->setScene(scene);

    // Each target has an object name, a spoken name and a place in the drawing, matching what
    // circuitClicked accepts at this step. Outside Placing the list stays empty, which clears the
    // earlier targets.
    std::vector<DiagramView::Target> targets;
    if (placing && scene.circuit) {
        if (choosing_end) {
            const auto ends = circuit::meter_ends(shown_, pending->placement);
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
            // A wire's target is the middle of its path's first stretch: between (0, 0) and (40,
            // 0) it is (20, 0). circuitClicked looks for a point before a wire, so a target too
            // close to a point would pick that point instead.
            for (int w : shown_.indices_of(circuit::ElementKind::Wire)) {
                const auto path = circuit::wire_path(shown_, w);
                targets.push_back({u"Wire_%1"_qs.arg(w), u"導線"_qs, (path[0] + path[1]) / 2});
            }
        }
    }
    diagram->setTargets(std::move(targets));
}

// Tests the steps in the order the pupil takes them, so the first one lacking is named. A pending
// meter without a placement still needs its + end, no pending meter means nothing is connected
// yet, and a count of 0 means no － terminal is chosen. The text is empty when none of these is
// lacking.
QString WiringWindow::missing() const {
    const QString name = meter_name(model_.instrument());
    if (!model_.placement()) {
        return (model_.pending()
                    ? u"%1の＋端子{たんし}にする側{がわ}の「？」をクリックしましょう。"_qs
                    : u"先{さき}に、%1を回路{かいろ}につなぎましょう。"_qs)
            .arg(name);
    }
    if (model_.connected() == 0) return u"－端子{たんし}を選{えら}んで、つなぎましょう。"_qs;
    return {};
}

// While the meter is being placed, the question ends with the next step, worked out from how far
// the pending meter has got. After that the text follows the solver's result: a wrong connection
// asks for the switch to be opened again, a right one leads on to the reading.
void WiringWindow::showQuestion() {
    const QString name = meter_name(model_.instrument());
    showMarked(terminalLabel, terminalLine());
    if (model_.phase() == WiringModel::Phase::Placing) {
        const std::optional<circuit::Placed>& pending = model_.pending();
        QString step;
        if (!pending) {
            step =
                model_.first_point()
                    ? u"%1をつなぐ、もう1つの点{てん}をクリックしましょう。"_qs.arg(name)
                    : u"%1を入{い}れる導線{どうせん}をクリックするか、つなぐ2つの点{てん}を順{じゅん}にクリックしましょう。"_qs
                          .arg(name);
        } else if (!pending->polarity_chosen) {
            step = u"%1の＋端子{たんし}にする側{がわ}の「？」をクリックしましょう。"_qs.arg(name);
        } else if (model_.connected() == 0) {
            step =
                u"－端子{たんし}を選{えら}びましょう。まず、いちばん大{おお}きい－端子{たんし}につなぎます。"_qs;
        } else {
            step = u"つなぎ終{お}わったら、スイッチを入{い}れましょう。"_qs;
        }
        showMarked(question, questionPrefix() + ask(model_.task()) + step);
        verdict->clear();
        controls::set_colour(explanation, QPalette::WindowText, kAdvice);
        // An empty text clears the advice or warning left from an earlier step.
        showMarked(explanation,
                   model_.not_largest_first() ? marking::largest_first_note() : QString());
        return;
    }
    const circuit::Result& result = model_.result();
    // A wrong connection returns from here, so the pupil is never asked to read a needle that such
    // a circuit moved.
    if (result.outcome != Outcome::Right) {
        showMarked(question,
                   questionPrefix() + u"スイッチを切{き}って、つなぎ直{なお}しましょう。"_qs);
        showMarked(verdict, marking::mark_symbol(Mark::Wrong) + u"　つなぎ方{かた}のまちがい"_qs);
        controls::set_colour(explanation, QPalette::WindowText, kWarning);
        showMarked(explanation, circuit::explain(model_.task().circuit, result));
        return;
    }
    // miswired() tells a connection put right after a wrong closing from one that was right the
    // first time.
    showMarked(verdict,
               model_.miswired() ? u"つなぎ直{なお}せました"_qs : u"正{ただ}しくつなげました"_qs);
    showNeedleAtRest(circuit::explain(model_.task().circuit, result));
}

// A zero not set replaces the usual words about the reading. A question miswired at first gets a
// line in front saying it counts as wrong, even if the reading was right; this agrees with
// result_of, which marks by the first closing. The line break is added when there is something to
// follow it.
QString WiringWindow::outcomeLines(const meter_window::Marked& marked, const QString& said) const {
    QString lines = marked.zero_not_set ? u"針{はり}が0からずれたまま読{よ}みました。はかる前{"
                                          u"まえ}に、調節{ちょうせつ}ねじで針{はり}を0に"
                                          "合{あ}わせます（零点調整{れいてんちょうせい}）。"_qs
                                        : said;
    if (model_.miswired()) {
        lines =
            u"最初{さいしょ}のつなぎ方{かた}がまちがっていたので、この問題{もんだい}は×です。"_qs +
            (lines.isEmpty() ? QString() : u"\n"_qs + lines);
    }
    return lines;
}

WiringWindow::SummaryText WiringWindow::summaryText() const {
    const WiringModel::Summary s = model_.summary();
    QStringList connections;
    for (int k = 0; k < kOutcomes; ++k) {
        const auto outcome = static_cast<Outcome>(k);
        const int count = s.connections[static_cast<std::size_t>(k)];
        // Right isn't a mistake, and kinds that didn't occur are left out, so an empty list means
        // there were no connection mistakes.
        if (outcome == Outcome::Right || count == 0) continue;
        connections << u"%1 %2回{かい}"_qs.arg(outcome_name(outcome)).arg(count);
    }
    const QStringList readings = meter_window::mistake_kinds(s);
    return {
        kCountsPixels,
        kLinesPixels,
        {{u"1回目{かいめ}で正{ただ}しくつなげた問題{もんだい}：%1問{もん}\\nつなぎ方{かた}のまちがい：%2"_qs
              .arg(s.right_first_time)
              .arg(connections.isEmpty() ? u"なし"_qs : QString()),
          connections},
         {u"振{ふ}り切{き}れた問題{もんだい}：%1問{もん}\\nいちばん大{おお}きい－端子{たんし}から"
          "始{はじ}めなかった問題{もんだい}：%2問{もん}\\n読{よ}みのまちがい：%3"_qs
              .arg(s.overflowed)
              .arg(s.not_largest_first)
              .arg(readings.isEmpty() ? u"なし"_qs : QString()),
          readings}}};
}

// True when showOwnPhase is about to disable the control that has the focus: the switch button
// outside Placing and Closed, the screw outside Placing. The conditions mirror its setEnabled
// calls, so a change to one needs the same change in the other.
bool WiringWindow::ownFocusLeaving() const {
    using Phase = WiringModel::Phase;
    const bool placing = model_.phase() == Phase::Placing;
    const bool closed = model_.phase() == Phase::Closed;
    return (!(placing || closed) && switchButton->hasFocus()) || (!placing && screw->hasFocus());
}

void WiringWindow::showOwnPhase() {
    using Phase = WiringModel::Phase;
    const bool placing = model_.phase() == Phase::Placing;
    const bool closed = model_.phase() == Phase::Closed;
    switchButton->setEnabled(placing || closed);
    // The cast isn't checked at run time, so the layout has to create this button as a RubyButton.
    // Its text names what the next press does, not how the switch stands.
    static_cast<ruby::RubyButton*>(switchButton)
        ->setMarkedText(closed ? u"スイッチを切{き}る"_qs : u"スイッチを入{い}れる"_qs);
    screw->setEnabled(placing);
    // 結果をコピー takes the place of 明るい画面 at the end of a round.
    lightButton->setVisible(model_.phase() != Phase::Over);
}

// With the circuit closed, a click on the switch is the one thing that counts. While placing, the
// switch is tried first, then the pending meter's ends, then points, then wires, and the first
// that the model accepts ends the search.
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
    bool changed = false;
    if (const auto& pending = model_.pending()) {
        if (const auto end = circuit::meter_end_at(c, pending->placement, at))
            changed = model_.choose_plus(*end);
    }
    // Reached also with a meter pending, when the click missed its ends or the model refused the
    // choice, so a click elsewhere can place the meter anew.
    if (!changed) {
        if (const auto point = circuit::node_at(c, at)) {
            changed = model_.pick_point(*point);
        } else if (const auto wire = circuit::wire_at(c, at)) {
            changed = model_.pick_wire(*wire);
        }
    }
    // A click that changed nothing in the model leaves the drawing and texts as they are.
    if (!changed) return;
    showCircuit();
    showTexts();
}

void WiringWindow::showFurigana(bool on) {
    // The scene carries its own furigana flag, so the drawing is rebuilt after the base has dealt
    // with the change.
    MeterWindow::showFurigana(on);
    showCircuit();
}

void WiringWindow::screwTurned(int tenths) {
    // The screw reports steps and doesn't turn itself. If the model refuses them, needle and slot
    // stay put; otherwise placeNeedle sets both from the model.
    if (!model_.turn_screw(tenths)) return;
    placeNeedle();
}

// Serves the button and the drawing alike. In Closed it opens the switch and in Placing it closes
// it, if the model allows; in other phases it does nothing.
void WiringWindow::switchClicked() {
    using Phase = WiringModel::Phase;
    if (model_.phase() == Phase::Closed) {
        model_.open_switch();
        showCircuit();
        showTerminals();
        showTexts();
        showPhase();
        moveNeedle();
        return;
    }
    if (model_.phase() != Phase::Placing) return;
    // A refused closing leaves the phase alone and writes the lacking step where the advice goes.
    if (!model_.may_close()) {
        controls::set_colour(explanation, QPalette::WindowText, kAdvice);
        showMarked(explanation, missing());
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
        // The refresh above ran before the model was told of the arrival, so terminals, texts and
        // phase are shown again.
        showTerminals();
        showTexts();
        showPhase();
        return;
    }
    moveNeedle();
}

}  // namespace wiring
