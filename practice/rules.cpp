#include "practice/rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "meter/geometry.h"
#include "platform/conversions.h"
#include "platform/random_source.h"

namespace practice {
namespace {

// A division is read to a tenth by eye; a hidden voltage is drawn in hundredths of one, so that
// the needle seldom stands exactly where a reading puts it.
constexpr int kTenths = 10;
constexpr Quanta kHundredths = 100;

// An entry within this many divisions of the needle reads it.
constexpr double kTolerance = 0.2;
// Room for the binary rounding of an entry such as 8.35, so that exactly 0.2 of a division is
// still right.
constexpr double kSlack = 1e-6;  // quanta

// Digits after the point beyond which no step of a range is written, and how near a whole number
// a step times a power of ten must come to be written with that many.
constexpr int kMostDecimals = 6;
constexpr double kWhole = 1e-9;

// The factor between the two sizes of an instrument's unit: 1 A is 1000 mA.
constexpr double kUnitSlip = 1000;

const meter::Range& range(const Instrument& instrument, int range_no) {
    return instrument.range(range_no);
}

// Quanta in one of the range's units: a whole number, so that an entry is turned into quanta by
// one exact product.
double quanta_per_unit(const Instrument& instrument, int range_no) {
    return static_cast<double>(
        std::llround(meter::unit_size(range(instrument, range_no).unit) / quantum(instrument)));
}

Quanta full_scale_quanta(const Instrument& instrument, int range_no) {
    return division_quanta(instrument, range_no) * instrument.divisions;
}

// The range_no of the next smaller full scale below `range_no`'s, 0 when there is none.
int next_smaller(const Instrument& instrument, int range_no) {
    const Quanta full = full_scale_quanta(instrument, range_no);
    int found = 0;
    for (int t = 1; t <= instrument.range_count(); ++t) {
        const Quanta f = full_scale_quanta(instrument, t);
        if (f < full && (found == 0 || f > full_scale_quanta(instrument, found))) found = t;
    }
    return found;
}

// How many digits after the point it takes to write `x` exactly: 0.1 and 0.5 take one, 10 none.
int decimals(double x) {
    double scaled = x;
    for (int n = 0; n < kMostDecimals; ++n) {
        if (std::abs(scaled - std::round(scaled)) < kWhole) return n;
        scaled *= 10;
    }
    return kMostDecimals;
}

QString plain(double x) { return QString::number(x); }

QString caption(const Instrument& instrument, int range_no) {
    return QString::fromUtf8(range(instrument, range_no).caption);
}

QString symbol(const Instrument& instrument, int range_no) {
    return QString::fromLatin1(meter::unit_symbol(range(instrument, range_no).unit));
}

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

double quantum(const Instrument& instrument) {
    double finest = 0;
    for (const meter::Range& r : instrument.ranges) {
        const double division = r.step * meter::unit_size(r.unit);
        if (finest == 0 || division < finest) finest = division;
    }
    return finest / static_cast<double>(kHundredths);
}

Quanta division_quanta(const Instrument& instrument, int range_no) {
    return std::llround(range(instrument, range_no).step * quanta_per_unit(instrument, range_no));
}

double in_unit(const Instrument& instrument, Quanta q, int range_no) {
    return static_cast<double>(q) / quanta_per_unit(instrument, range_no);
}

int best_terminal(const Instrument& instrument, Quanta voltage) {
    int best = 0;
    for (int t = 1; t <= instrument.range_count(); ++t) {
        if (voltage > full_scale_quanta(instrument, t)) continue;
        if (best == 0 || full_scale_quanta(instrument, t) < full_scale_quanta(instrument, best)) {
            best = t;
        }
    }
    return best;
}

// The voltages a question may draw when `range_no` is its best terminal: lower + h, lower + 2h,
// ..., up to the full scale.
namespace {
struct Interval {
    Quanta lower, h, count;
};
Interval interval(const Instrument& instrument, int range_no) {
    const int smaller = next_smaller(instrument, range_no);
    const Quanta lower = smaller == 0 ? 0 : full_scale_quanta(instrument, smaller);
    const Quanta h = division_quanta(instrument, range_no) / kHundredths;
    return {lower, h, (full_scale_quanta(instrument, range_no) - lower) / h};
}
}  // namespace

Quanta draw_voltage(const Instrument& instrument, platform::RandomSource& random) {
    const auto pick = [&random](Quanta count) {
        const auto i =
            static_cast<Quanta>(static_cast<double>(random.next()) * static_cast<double>(count));
        return std::clamp<Quanta>(i, 0, count - 1);
    };
    const int range_no = static_cast<int>(pick(instrument.range_count())) + 1;
    const Interval in = interval(instrument, range_no);
    return in.lower + (pick(in.count) + 1) * in.h;
}

std::array<float, 2> values_drawing(const Instrument& instrument, Quanta voltage) {
    const int range_no = best_terminal(instrument, voltage);
    const Interval in = interval(instrument, range_no);
    const auto k = static_cast<double>((voltage - in.lower) / in.h - 1);
    // The middle of each value's share of [0, 1), where no rounding of a float can reach the next.
    constexpr double kMiddle = 0.5;
    return {static_cast<float>((range_no - 1 + kMiddle) / instrument.range_count()),
            static_cast<float>((k + kMiddle) / static_cast<double>(in.count))};
}

Deflection deflection(const Instrument& instrument, Quanta voltage, int range_no) {
    return {
        static_cast<double>(voltage) / static_cast<double>(division_quanta(instrument, range_no)),
        voltage > full_scale_quanta(instrument, range_no)};
}

double needle_position(const Instrument& instrument, const Deflection& d) {
    return d.over ? meter::kStopPosition : instrument.position(d.divisions);
}

std::optional<double> read_entry(const QString& text) {
    const bool digit =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digit) return std::nullopt;
    const std::optional<double> value = platform::val(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

bool reads(const Instrument& instrument, double entry, Quanta voltage, int range_no) {
    return near(instrument, range_no, entry, static_cast<double>(voltage),
                kTolerance * static_cast<double>(division_quanta(instrument, range_no)));
}

Mark mark(const Instrument& instrument, double entry, Quanta voltage, int range_no) {
    if (deflection(instrument, voltage, range_no).over ||
        !reads(instrument, entry, voltage, range_no)) {
        return Mark::Wrong;
    }
    return range_no == best_terminal(instrument, voltage) ? Mark::Right : Mark::Fair;
}

// Every candidate is a number the pupil might have written, compared in the unit it would have
// been written in: another terminal's reading in that terminal's unit.
Diagnosis diagnose(const Instrument& instrument, double entry, Quanta voltage, int range_no) {
    const double divisions = deflection(instrument, voltage, range_no).divisions;
    const double division = static_cast<double>(division_quanta(instrument, range_no));
    const double reading = static_cast<double>(voltage);
    const double tolerance = kTolerance * division;
    const auto near_here = [&](double target, double within) {
        return near(instrument, range_no, entry, target, within);
    };

    // The printed number is what the smallest terminal would read, so it goes first: otherwise
    // the other terminal's reading would always claim it.
    const double printed = instrument.printed_full_scale;
    const double factor = range(instrument, range_no).full_scale / printed;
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
                .arg(caption(instrument, range_no),
                     plain(range(instrument, range_no).full_scale / instrument.printed_full_scale));
        case Mistake::OtherTerminal:
            return u"それは%1端子につないだときの読みです。いまは%2端子につないでいます。"_qs.arg(
                caption(instrument, diagnosis.other_range_no), caption(instrument, range_no));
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
                .arg(caption(instrument, range_no), symbol(instrument, range_no));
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
        caption(instrument, best_range_no));
}

WorkedReading work_reading(const Instrument& instrument, Quanta voltage, int range_no) {
    const meter::Range& r = range(instrument, range_no);
    const int divisions = instrument.divisions;
    // Past full scale the dial has no ticks left: the needle's stop is worked out as full scale.
    const long long t = std::clamp<long long>(
        std::llround(deflection(instrument, voltage, range_no).divisions * kTenths), 0,
        static_cast<long long>(divisions) * kTenths);
    WorkedReading w;
    w.lower_tick = static_cast<int>(t / kTenths);
    w.tenths = static_cast<int>(t % kTenths);
    w.upper_tick = w.tenths != 0 ? w.lower_tick + 1 : w.lower_tick;
    w.reading = static_cast<double>(t) * r.step / kTenths;

    const int places = decimals(r.step);
    const QString unit = symbol(instrument, range_no);
    const auto tick = [&](int at) { return QString::number(at * r.step, 'f', places) + unit; };
    const QString reading = format_with_unit(instrument, w.reading, range_no);
    w.lines[0] = u"%1端子：目盛りの%2が%3%4"_qs.arg(caption(instrument, range_no))
                     .arg(instrument.printed_full_scale)
                     .arg(plain(r.full_scale), unit);
    w.lines[1] =
        u"1目盛り＝%1%2÷%3＝%4"_qs.arg(plain(r.full_scale), unit).arg(divisions).arg(tick(1));
    if (w.tenths != 0) {
        w.lines[2] = u"針は %1 と %2 の間"_qs.arg(tick(w.lower_tick), tick(w.upper_tick));
        w.lines[3] = u"間を%1に分けて%2つ分 → %3"_qs.arg(kTenths).arg(w.tenths).arg(reading);
    } else {
        w.lines[2] = u"針は %1 の目盛りの上"_qs.arg(tick(w.lower_tick));
        w.lines[3] = u"目盛りの上なので → %1"_qs.arg(reading);
    }
    return w;
}

QString format_reading(const Instrument& instrument, double reading, int range_no) {
    const double tenth = range(instrument, range_no).step / kTenths;
    return QString::number(reading, 'f', decimals(tenth));
}

QString format_with_unit(const Instrument& instrument, double reading, int range_no) {
    return format_reading(instrument, reading, range_no) + symbol(instrument, range_no);
}

}  // namespace practice
