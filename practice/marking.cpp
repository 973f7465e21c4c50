#include "practice/marking.h"

#include <cmath>

namespace practice {

using namespace reading;

namespace {

// An entry within this many divisions of the needle reads it.
constexpr double kTolerance = 0.2;
// Room for the binary rounding of an entry such as 8.35, so that exactly 0.2 of a division is
// still right.
constexpr double kSlack = 1e-6;  // quanta

// The factor between the two sizes of an instrument's unit: 1 A is 1000 mA.
constexpr double kUnitSlip = 1000;

// Whether `entry`, read in the unit of `range_no`, lies within `tolerance` (quanta) of `target`
// (quanta).
bool near(const Instrument& instrument, int range_no, double entry, double target,
          double tolerance) {
    return std::abs(entry * quanta_per_unit(instrument, range_no) - target) <= tolerance + kSlack;
}

// Whether the instrument's terminals read in more than one size of unit.
bool two_units(const Instrument& instrument) {
    for (const meter::Range& r : instrument.ranges) {
        if (r.unit != instrument.ranges.front().unit) return true;
    }
    return false;
}

}  // namespace

bool reads(const Instrument& instrument, double entry, Quanta quantity, int range_no) {
    return near(instrument, range_no, entry, static_cast<double>(quantity),
                kTolerance * static_cast<double>(division_quanta(instrument, range_no)));
}

Mark mark(const Instrument& instrument, double entry, Quanta quantity, int range_no) {
    if (deflection(instrument, quantity, range_no).over ||
        !reads(instrument, entry, quantity, range_no)) {
        return Mark::Wrong;
    }
    return range_no == best_terminal(instrument, quantity) ? Mark::Right : Mark::Fair;
}

// Every candidate is a number the pupil might have written, compared in the unit it would have
// been written in: another terminal's reading in that terminal's unit.
Diagnosis diagnose(const Instrument& instrument, double entry, Quanta quantity, int range_no) {
    const double divisions = deflection(instrument, quantity, range_no).divisions;
    const double division = static_cast<double>(division_quanta(instrument, range_no));
    const double reading = static_cast<double>(quantity);
    const double tolerance = kTolerance * division;
    const auto near_here = [&](double target, double within) {
        return near(instrument, range_no, entry, target, within);
    };

    // The printed number is what the smallest terminal would read, so it goes first: otherwise
    // the other terminal's reading would always claim it.
    const double printed = instrument.printed_full_scale;
    const double factor = instrument.range(range_no).full_scale / printed;
    const double printed_division =
        printed / instrument.divisions * quanta_per_unit(instrument, range_no);
    if (factor != 1 && near_here(divisions * printed_division, kTolerance * printed_division)) {
        return {Mistake::PrintedNumber};
    }
    for (int t = 1; t <= instrument.range_count(); ++t) {
        if (t == range_no) continue;
        const double other = static_cast<double>(division_quanta(instrument, t));
        if (near(instrument, t, entry, divisions * other, kTolerance * other)) {
            return {Mistake::OtherTerminal, t};
        }
    }
    for (const double f : {10.0, 100.0, 0.1, 0.01}) {
        if (near_here(reading * f, tolerance * f)) return {Mistake::FactorOff, 0, f};
    }
    if (two_units(instrument)) {
        for (const double f : {kUnitSlip, 1 / kUnitSlip}) {
            if (near_here(reading * f, tolerance * f)) return {Mistake::UnitSlip, 0, f};
        }
    }
    if (near_here(reading + division, tolerance) || near_here(reading - division, tolerance)) {
        return {Mistake::OneDivisionOff};
    }
    if (near_here(std::floor(divisions) * division, tolerance) ||
        near_here(std::ceil(divisions) * division, tolerance)) {
        return {Mistake::NoEstimate};
    }
    return {};
}

QString explanation(const Instrument& instrument, const Diagnosis& diagnosis, int range_no) {
    switch (diagnosis.kind) {
        case Mistake::PrintedNumber:
            return u"目盛りの数字をそのまま読んでいます。%1端子では、数字を%2倍して読みます。"_qs
                .arg(terminal_caption(instrument, range_no),
                     plain(instrument.range(range_no).full_scale / instrument.printed_full_scale));
        case Mistake::OtherTerminal:
            return u"それは%1端子につないだときの読みです。いまは%2端子につないでいます。"_qs.arg(
                terminal_caption(instrument, diagnosis.other_range_no),
                terminal_caption(instrument, range_no));
        case Mistake::FactorOff: {
            const double f = diagnosis.factor;
            const QString places = QString::number(std::llround(std::abs(std::log10(f))));
            const QString times =
                f > 1 ? u"%1倍"_qs.arg(std::llround(f)) : u"%1分の1"_qs.arg(std::llround(1 / f));
            return u"けたが%1つずれて、%2になっています。1目盛りがいくらかをたしかめましょう。"_qs
                .arg(places, times);
        }
        case Mistake::UnitSlip:
            return u"mAとAを取りちがえています。1A＝1000mAです。%1端子の読みは%2で答えます。"_qs
                .arg(terminal_caption(instrument, range_no), unit_symbol(instrument, range_no));
        case Mistake::OneDivisionOff:
            return u"1目盛りずれています。0から目盛りを数えなおしましょう。"_qs;
        case Mistake::NoEstimate:
            return u"目盛りの線のところで読んでいます。線と線の間を%1に分けて、最後のけたを目で読みましょう。"_qs
                .arg(kTenths);
        case Mistake::None:
            break;
    }
    return u"下の読み方で、もう一度たしかめましょう。"_qs;
}

QString mistake_name(Mistake kind) {
    switch (kind) {
        case Mistake::PrintedNumber:
            return u"数字をそのまま"_qs;
        case Mistake::OtherTerminal:
            return u"ほかの端子の読み"_qs;
        case Mistake::FactorOff:
            return u"けたのずれ"_qs;
        case Mistake::UnitSlip:
            return u"mAとAの取りちがえ"_qs;
        case Mistake::OneDivisionOff:
            return u"1目盛りのずれ"_qs;
        case Mistake::NoEstimate:
            return u"目分量なし"_qs;
        case Mistake::None:
            break;
    }
    return u"そのほか"_qs;
}

QString fair_hint(const Instrument& instrument, int best_range_no) {
    return u"正しく読めました。でも%1端子につなぐと、もっとくわしく読めます。"_qs.arg(
        terminal_caption(instrument, best_range_no));
}

}  // namespace practice
