#include "marking/marking.h"

#include <algorithm>
#include <cmath>

namespace marking {

using namespace reading;

namespace {

// Room for the binary rounding of an entry such as 8.35 or of a target such as 167 × 0.05, so
// that a number exactly at the edge of a range is still in it.
constexpr double kSlack = 1e-9;

// The factor between the two sizes of an instrument's unit: 1 A is 1000 mA.
constexpr double kUnitSlip = 1000;

// A needle this many divisions from zero, or fewer, hardly moves.
constexpr double kHardlyMoves = 1;

// Whether `x` lies within `tolerance` of `target`, all in one unit.
bool within(double x, double target, double tolerance) {
    return std::abs(x - target) <= tolerance + kSlack * (1 + std::abs(target) + tolerance);
}

// Whether the instrument's terminals read in more than one size of unit.
bool two_units(const Instrument& instrument) {
    for (const meter::Range& r : instrument.ranges) {
        if (r.unit != instrument.ranges.front().unit) return true;
    }
    return false;
}

// Whether `x` is 10, 100, 0.1, ...: a power of ten other than 1.
bool power_of_ten(double x) {
    const double exponent = std::log10(x);
    return std::abs(exponent - std::round(exponent)) < kSlack && std::round(exponent) != 0;
}

// A number as the dial prints it beside a tick: 5V, 400mA.
QString printed(const Instrument& instrument, double value, int range_no) {
    return plain(value) + unit_symbol(instrument, range_no);
}

}  // namespace

bool reads(const Instrument& instrument, double entry, Quanta quantity, int range_no) {
    const Accepted a = accepted(instrument, quantity, range_no);
    const double middle = (a.low + a.high) / 2;
    return within(entry, middle, (a.high - a.low) / 2);
}

Mark mark(const Instrument& instrument, const Entry& entry, Quanta quantity, int range_no) {
    if (deflection(instrument, quantity, range_no).over ||
        !reads(instrument, entry.value, quantity, range_no) ||
        entry.places < tenth_places(instrument, range_no)) {
        return Mark::Wrong;
    }
    return range_no == best_terminal(instrument, quantity) ? Mark::Right : Mark::Fair;
}

// Every candidate is a number the pupil might have written, read as the worked reading is, to a
// tenth of a division, and compared within a tenth of the division it would have been read in:
// another terminal's row in that row's numbers.
Diagnosis diagnose(const Instrument& instrument, const Entry& entry, Quanta quantity,
                   int range_no) {
    const WorkedReading w = work_reading(instrument, quantity, range_no);
    const double step = instrument.range(range_no).step;
    const double tenth = step / kTenths;
    const double x = entry.value;
    Diagnosis d;
    d.reading = w.reading;
    d.divisions = w.reading / step;
    const auto named = [&d](Mistake kind, int other = 0, double factor = 1) {
        d.kind = kind;
        d.other_range_no = other;
        d.factor = factor;
        return d;
    };

    if (reads(instrument, x, quantity, range_no) &&
        entry.places < tenth_places(instrument, range_no)) {
        return named(Mistake::NoTenth);
    }
    // Before a division off: the tick beside the needle is a division from the reading when the
    // needle stands near the other tick, but the pupil took a tick and estimated nothing.
    if (w.tenths != 0 && (within(x, w.lower_tick * step, 0) || within(x, w.upper_tick * step, 0))) {
        return named(Mistake::NoEstimate);
    }
    // On a terminal whose division is 1 the count is the reading itself. On 15V, five times the
    // printed number taken as ten times gives the same count.
    if (!within(step, 1, 0) && within(x, d.divisions, 1.0 / kTenths)) {
        return named(Mistake::CountedDivisions);
    }
    // Where another row is a power of ten away, the pupil may as well have slipped the point: the
    // kind is named for both.
    for (int t = 1; t <= instrument.range_count(); ++t) {
        if (t == range_no) continue;
        const double other = instrument.range(t).step;
        if (!within(x, d.divisions * other, other / kTenths)) continue;
        const double factor = other / step;
        return named(power_of_ten(factor) ? Mistake::RowOrPoint : Mistake::OtherRow, t, factor);
    }
    for (const double f : {10.0, 100.0, 0.1, 0.01}) {
        if (within(x, w.reading * f, tenth * f)) return named(Mistake::FactorOff, 0, f);
    }
    if (two_units(instrument)) {
        for (const double f : {kUnitSlip, 1 / kUnitSlip}) {
            if (within(x, w.reading * f, tenth * f)) return named(Mistake::UnitSlip, 0, f);
        }
    }
    if (within(x, w.reading + step, tenth) || within(x, w.reading - step, tenth)) {
        return named(Mistake::OneDivisionOff);
    }
    return named(Mistake::None);
}

QString explanation(const Instrument& instrument, const Diagnosis& diagnosis, int range_no) {
    const meter::Range& r = instrument.range(range_no);
    const QString terminal = terminal_caption(instrument, range_no);
    const QString row = u"0〜%1"_qs.arg(plain(r.full_scale));
    switch (diagnosis.kind) {
        case Mistake::NoTenth: {
            const QString right = format_with_unit(instrument, diagnosis.reading, range_no);
            const QString last = format_reading(instrument, diagnosis.reading, range_no).right(1);
            return u"最小目盛{さいしょうめも}りの10分{ぶん}の1の位{くらい}まで書{か}きましょう。%1のように%2書{か}きます。"_qs
                .arg(right, last == u"0"_qs ? u"、0も"_qs : QString());
        }
        case Mistake::NoEstimate:
            return u"目盛{めも}りの線{せん}の値{あたい}だけです。線{せん}と線{せん}の間{あいだ}を10等分{とうぶん}したつもりで、最後{さいご}のけたを目分量{めぶんりょう}で読{よ}みましょう。"_qs;
        case Mistake::CountedDivisions:
            return u"それは目盛{めも}りの数{かず}（%1目盛{めも}り）です。1目盛{めも}りは%2です。"_qs
                .arg(plain(diagnosis.divisions), printed(instrument, r.step, range_no));
        case Mistake::OtherRow:
            return u"それは%1の段{だん}で読{よ}んだ値{あたい}です。いまは%2の－端子{たんし}なので、%3の段{だん}で読{よ}みます。"_qs
                .arg(terminal_caption(instrument, diagnosis.other_range_no), terminal, row);
        case Mistake::RowOrPoint:
            return u"けたがずれています。%1の段{だん}で読{よ}んだか、小数点{しょうすうてん}の位置{いち}をまちがえています。%2の段{だん}で読{よ}みましょう。"_qs
                .arg(terminal_caption(instrument, diagnosis.other_range_no), row);
        case Mistake::FactorOff: {
            const double f = diagnosis.factor;
            const QString places = QString::number(std::llround(std::abs(std::log10(f))));
            const QString times = f > 1 ? u"%1倍{ばい}"_qs.arg(std::llround(f))
                                        : u"%1分{ぶん}の1"_qs.arg(std::llround(1 / f));
            return u"小数点{しょうすうてん}の位置{いち}が%1けたずれて、正{ただ}しい値{あたい}の%2になっています。"_qs
                .arg(places, times);
        }
        case Mistake::UnitSlip:
            return u"mAとAを取{と}りちがえています。1A＝1000mAです。%1の－端子{たんし}の読{よ}みは%2で答{こた}えます。"_qs
                .arg(terminal, unit_symbol(instrument, range_no));
        case Mistake::OneDivisionOff: {
            // Counting from the numbered tick nearest the needle is a few divisions at most.
            const double numbered =
                static_cast<double>(instrument.divisions) / instrument.printed_full_scale;
            const double near = std::round(diagnosis.divisions / numbered) * numbered * r.step;
            return u"1目盛{めも}りずれています。近{ちか}くの数字{すうじ}の目盛{めも}り（%1）から数{かぞ}えなおしましょう。"_qs
                .arg(printed(instrument, near, range_no));
        }
        case Mistake::None:
            break;
    }
    return u"下{した}の読{よ}み方{かた}で、もう一度{いちど}たしかめましょう。"_qs;
}

QString mistake_name(Mistake kind) {
    switch (kind) {
        case Mistake::NoTenth:
            return u"10分{ぶん}の1の位{くらい}がない"_qs;
        case Mistake::NoEstimate:
            return u"目分量{めぶんりょう}で読{よ}んでいない"_qs;
        case Mistake::CountedDivisions:
            return u"目盛{めも}りの数{かず}を読{よ}んだ"_qs;
        case Mistake::OtherRow:
            return u"ほかの端子{たんし}の段{だん}で読{よ}んだ"_qs;
        case Mistake::RowOrPoint:
            return u"けたのずれ（段{だん}か小数点{しょうすうてん}）"_qs;
        case Mistake::FactorOff:
            return u"けたのずれ"_qs;
        case Mistake::UnitSlip:
            return u"mAとAの取{と}りちがえ"_qs;
        case Mistake::OneDivisionOff:
            return u"1目盛{めも}りのずれ"_qs;
        case Mistake::None:
            break;
    }
    return u"そのほか"_qs;
}

QString fair_hint(const Instrument& instrument, Quanta quantity, int range_no) {
    if (work_reading(instrument, quantity, range_no).reading / instrument.range(range_no).step <=
        kHardlyMoves) {
        return u"針{はり}がほとんど振{ふ}れていません。小{ちい}さい－端子{たんし}につなぎかえましょう。"_qs;
    }
    return u"正{ただ}しく読{よ}めました。でも%1の－端子{たんし}につなぐと針{はり}が大{おお}きく振{ふ}れて、もっと細{こま}かく読{よ}めます。"_qs
        .arg(terminal_caption(instrument, best_terminal(instrument, quantity)));
}

QString mark_symbol(Mark mark) {
    static const QString kMarks[] = {QString(), u"○"_qs, u"△"_qs, u"×"_qs};  // by Mark
    return kMarks[static_cast<int>(mark)];
}

Feedback feedback(const Instrument& instrument, Mark mark, const Diagnosis& diagnosis,
                  Quanta quantity, int range_no, double right_reading) {
    const QString right = reading::format_with_unit(instrument, right_reading, range_no);
    switch (mark) {
        case Mark::Right:
            return {mark_symbol(Mark::Right) + u"　正{ただ}しく読{よ}めました　"_qs + right, {}};
        case Mark::Fair:
            return {mark_symbol(Mark::Fair) + u"　"_qs + right,
                    fair_hint(instrument, quantity, range_no)};
        case Mark::Wrong:
        case Mark::None:
            break;
    }
    return {mark_symbol(Mark::Wrong) + u"　正{ただ}しい読{よ}みは "_qs + right,
            explanation(instrument, diagnosis, range_no)};
}

QString accepted_line(const Instrument& instrument, Quanta quantity, int range_no) {
    return u"%1なら正解{せいかい}です。"_qs.arg(reading::format_accepted(
        instrument, reading::accepted(instrument, quantity, range_no), range_no));
}

QString largest_first_note() {
    return u"最初{さいしょ}は、いちばん大{おお}きい－端子{たんし}につなぎましょう。"_qs;
}

QString overflow_message() {
    return u"もっと大{おお}きい－端子{たんし}につなぎかえましょう。\n（振{ふ}り切{き}れると、計器{けいき}がこわれることがあります）"_qs;
}

results::Instrument result_instrument(const Instrument& instrument) {
    return instrument.kind == meter::InstrumentKind::Voltmeter ? results::Instrument::Voltmeter
                                                               : results::Instrument::Ammeter;
}

}  // namespace marking
