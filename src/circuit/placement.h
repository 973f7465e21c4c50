#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <vector>

#include "circuit/circuit.h"

// Where the pupil puts a meter, and what closing the switch then shows. Everything here is worked
// out by the solver on the circuit with the meter in it; no placement has a scripted answer.
namespace circuit {

enum class Meter { Ammeter, Voltmeter };
enum class Quantity { Current, Voltage };

// A meter either cut into a wire (the wire goes and the meter joins its two ends) or laid across
// two nodes. Either meter can go either way: that is where the mistakes come from.
struct Placement {
    Meter meter = Meter::Ammeter;
    int wire = -1;   // the wire cut, or -1 for a meter across two nodes
    Node plus = 0;   // where the + lead goes
    Node minus = 0;  // where the − lead goes

    // Cut into `wire`; its + lead on the wire's end nearer the source's + side, or the other end.
    static Placement into_wire(const Circuit& circuit, Meter meter, int wire,
                               bool plus_toward_plus);
    static Placement across(Meter meter, Node plus, Node minus);
};

// A meter the pupil is placing: where it goes, and whether the + lead has been chosen yet
// (until then the placement's plus and minus are only its two ends).
struct Placed {
    Placement placement;
    bool polarity_chosen = false;
};

// The circuit with the meter in it and the switch closed. A meter cut into a wire takes the
// wire's place, so every other element keeps its index; one laid across is added at the end.
struct Metered {
    Circuit circuit;
    int meter = -1;
};
Metered with_meter(const Circuit& circuit, const Placement& placement);

// 「豆電球Aに流れる電流」: one quantity of one part (its element index).
struct Question {
    Quantity quantity = Quantity::Current;
    int part = -1;
};

enum class Outcome {
    Right,              // the right meter, in the right place, the right way round
    Reversed,           // the right place, the leads swapped: the needle swings backwards
    AmmeterAcross,      // an ammeter across a part or the source: it takes the current
    VoltmeterInSeries,  // a voltmeter in a wire: it all but stops the current in its line
    OtherPart,          // a right kind of connection on another part
    BothParts,          // across both parts, or in the line both currents share
    NoReading,          // across a wire, the switch or one node: nothing to read
    WrongMeter,         // the ammeter for a voltage, or the voltmeter for a current
};

// What an outcome is called wherever it is shown. The sheet words a mistake for a teacher's
// answer key, shorter than the window's line and without ふりがな, so both are kept.
struct OutcomeTexts {
    Outcome outcome;
    // The summary's count, and the teacher's table of codes (without its ふりがな).
    const char* name;
    // The window's line once the switch is closed; in OtherPart's, %1 is the part it reads.
    const char* line;
    // The printed sheet's answer key; in OtherPart's and BothParts', %1 is what it reads.
    const char* reason;
};

// Every outcome's texts, one row an outcome, in the enum's order: the result code carries an
// outcome as its place here.
//
// To add an outcome:
// - its enumerator after the last one, and its row at the end here, so that the others keep
//   their numbers;
// - place() must tell it from the others (placement.cpp), with a case in tst_placement;
// - results::kConnectionKinds (result_code.h), which wiring_result.cpp holds equal to this
//   table. Each question of a connection round then has one state more in the code, so a code
//   of a connection round copied before reads differently (the fixed codes in tst_result_code
//   change), and the payload must still hold every value (result_code.cpp says so at compile
//   time);
// - the page's decoder, web/decode.js: CONNECTION_KINDS and the name in CONNECTION_NAMES, which
//   tst_result_code compares with this table's names;
// - the sheet's wrong kinds (kWrongKinds in worksheet/wiring_sheet.cpp), if it should ask it;
// - the README's list of the mistakes the window explains.
inline constexpr std::array kOutcomeTexts{
    OutcomeTexts{
        Outcome::Right,
        "正{ただ}しいつなぎ方{かた}",
        "正{ただ}しいつなぎ方{かた}です。針{はり}が正{ただ}しい向{む}きに振{ふ}れました。",
        "正しいつなぎ方",
    },
    OutcomeTexts{
        Outcome::Reversed,
        "＋端子{たんし}と－端子{たんし}が逆{ぎゃく}",
        "＋端子{たんし}と－端子{たんし}が逆{ぎゃく}なので、針{はり}が逆{ぎゃく}に振{ふ}"
        "れました。＋端子{たんし}を電源{でんげん}の＋極{きょく}側{がわ}につなぎます。",
        "＋端子と－端子が逆（針が逆に振れる）",
    },
    OutcomeTexts{
        Outcome::AmmeterAcross,
        "電流計{でんりゅうけい}を並列{へいれつ}につないだ",
        "電流計{でんりゅうけい}を並列{へいれつ}につないだので大{おお}きな電流{でんりゅう}が流{"
        "なが}れ、電流計{でんりゅうけい}をこわしてしまいます。"
        "電流計{でんりゅうけい}は、はかる部分{ぶぶん}に直列{ちょくれつ}"
        "に、はさみこむようにつなぎます。",
        "電流計を並列につないでいる（大きな電流が流れ、電流計がこわれる）",
    },
    OutcomeTexts{
        Outcome::VoltmeterInSeries,
        "電圧計{でんあつけい}を直列{ちょくれつ}につないだ",
        "電圧計{でんあつけい}を直列{ちょくれつ}につないだので、電流{でんりゅう}がほとんど流{なが}"
        "れなくなりました。"
        "電圧計{でんあつけい}は、はかる部分{ぶぶん}に並列{へいれつ}につなぎます。",
        "電圧計を直列につないでいる（電流がほとんど流れない）",
    },
    OutcomeTexts{
        Outcome::OtherPart,
        "ほかの部品{ぶひん}をはかった",
        "%1をはかっています。はかる部品{ぶひん}につなぎ直{なお}しましょう。",
        "%1をはかっている",
    },
    OutcomeTexts{
        Outcome::BothParts,
        "２つの部品{ぶひん}をまとめてはかった",
        "２つの部品{ぶひん}をまとめてはかっています。はかる部品{ぶひん}だけにつなぎましょう。",
        "%1をまとめてはかっている",
    },
    OutcomeTexts{
        Outcome::NoReading,
        "導線{どうせん}やスイッチにつないだ",
        "導線{どうせん}やスイッチにつないだので、針{はり}がほとんど振{ふ}れません。",
        "導線やスイッチにつないでいる（針がほとんど振れない）",
    },
    OutcomeTexts{
        Outcome::WrongMeter,
        "計器{けいき}のまちがい",
        "電流{でんりゅう}は電流計{でんりゅうけい}で、電圧{でんあつ}は電圧計{でんあつけい}"
        "ではかります。",
        "計器がちがう",
    },
};

// How many outcomes there are, for the counts kept by outcome.
inline constexpr int kOutcomes = static_cast<int>(kOutcomeTexts.size());

constexpr bool outcome_rows_in_order() {
    for (std::size_t i = 0; i < kOutcomeTexts.size(); ++i) {
        if (kOutcomeTexts[i].outcome != static_cast<Outcome>(i)) return false;
    }
    return true;
}
static_assert(outcome_rows_in_order(), "an outcome's row stands at its place in the enum");

constexpr const OutcomeTexts& texts_of(Outcome outcome) {
    return kOutcomeTexts[static_cast<std::size_t>(outcome)];
}

struct Result {
    Outcome outcome = Outcome::NoReading;
    // The part it reads for Right, Reversed and OtherPart; otherwise -1.
    int reads_part = -1;
    // What the meter shows, signed, in A or V: + when the current enters by its + lead.
    double reading = 0;
    // The current through the meter, signed the same way.
    double meter_current = 0;
    // Per element of the circuit asked about (not the one with the meter): a bulb that lights.
    std::vector<bool> lit;
};

Result place(const Circuit& circuit, const Question& question, const Placement& placement);

// The line a pupil reads for `result` (OtherPart names the part it was put on).
QString explain(const Circuit& circuit, const Result& result);

// A bulb lights when this current or more flows through it; a pupil's bulbs draw a tenth of an
// ampere or so.
inline constexpr double kBulbLightsFrom = 0.02;

}  // namespace circuit
