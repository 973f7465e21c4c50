#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "circuit/placement.h"
#include "worksheet/worksheet.h"

// The sheet of wiring questions (--worksheet --connect), as a teacher sets a test on connecting
// meters: 問1 where the meter goes, ア〜エ, every right one; 問2 a drawn connection to judge ○ or
// ×; 問3 the rule in words. The key on page 2 is worked out from each circuit by the placement's
// solver when the page is drawn, never written beside the question, so it cannot disagree with
// the circuit it answers.
namespace worksheet {

inline constexpr int kChoiceQuestions = 2;
inline constexpr int kJudgedQuestions = 4;
// ア, イ, ウ, エ: the places a question letters.
inline constexpr int kLetters = 4;

// 問1: the ammeter is cut into one of the lettered wires; the voltmeter is laid across two of the
// lettered points.
struct ChoiceQuestion {
    circuit::Circuit circuit;
    circuit::Question question;
    circuit::Meter meter = circuit::Meter::Ammeter;
    // What ア, イ, ウ, エ stand at, in this order: wires for the ammeter, nodes for the voltmeter.
    std::vector<int> marked;
};

// A right answer to a ChoiceQuestion, by the positions of its letters in `marked`: one wire, or
// for the voltmeter two points, the first of which takes the + terminal.
struct RightChoice {
    int first = 0;
    int second = -1;
};

// 問2: the meter drawn into the circuit, right or not.
struct JudgedQuestion {
    circuit::Circuit circuit;
    circuit::Question question;
    circuit::Placement placement;
};

struct WiringSheet {
    std::vector<ChoiceQuestion> choices;  // kChoiceQuestions
    std::vector<JudgedQuestion> judged;   // kJudgedQuestions
};

// The sheet's questions from options.seed and options.instruments alone; no two alike.
WiringSheet wiring_sheet(const Options& options);

// Every right answer, as place() finds it: a wire where the ammeter, + lead toward the source's
// + side, is Right; two points across which the voltmeter is Right one way round.
std::vector<RightChoice> right_choices(const ChoiceQuestion& question);
// 「ア」, or for two points 「ア（＋）とウ」, the + terminal's marked.
QString choice_text(const RightChoice& choice);

// What place() makes of the drawn connection.
circuit::Outcome judged_outcome(const JudgedQuestion& question);
// The key's line for it, in a pupil's words: 「＋端子と－端子が逆（針が逆に振れる）」.
QString reason(const JudgedQuestion& question);

// 問3's three blanks (直列, 並列, ＋), each found by placing the meters into a plain circuit.
std::array<QString, 3> rule_words();

// 「電流計・電圧計のつなぎ方　プリント」, after the sheet's instruments.
QString wiring_title(const Instruments& instruments);

// The sheet as a PDF file's bytes, two pages.
QByteArray wiring_pdf(const Options& options);

}  // namespace worksheet
