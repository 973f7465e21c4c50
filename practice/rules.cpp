#include "practice/rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "meter/geometry.h"
#include "meter/range_table.h"
#include "platform/conversions.h"
#include "platform/random_source.h"

namespace practice {
namespace {

constexpr int kDivisions = meter::kZero - 1;
// A division is read to a tenth by eye; a hidden voltage is drawn in hundredths of one, so that
// the needle seldom stands exactly where a reading puts it.
constexpr int kTenths = 10;
constexpr Quanta kHundredths = 100;
// The dial's numbers run from 0 to 3 whatever the terminal; the terminal decides what they mean.
constexpr double kPrintedFullScale = 3;

// An entry within this many divisions of the needle reads it.
constexpr double kTolerance = 0.2;
// Room for the binary rounding of an entry such as 8.35, so that exactly 0.2 of a division is
// still right.
constexpr double kSlack = 1e-6;  // quanta

// Digits after the point beyond which no step of a range is written, and how near a whole number
// a step times a power of ten must come to be written with that many.
constexpr int kMostDecimals = 6;
constexpr double kWhole = 1e-9;

constexpr double finest_step() {
    double finest = meter::kRanges.front().step;
    for (const meter::Range& r : meter::kRanges) finest = std::min(finest, r.step);
    return finest;
}

Quanta full_scale_quanta(int range_no) { return division_quanta(range_no) * kDivisions; }

// The range_no of the next smaller full scale below `range_no`'s, 0 when there is none.
int next_smaller(int range_no) {
    const double full = meter::range(range_no).full_scale;
    int found = 0;
    for (int t = 1; t <= meter::kRangeCount; ++t) {
        const double f = meter::range(t).full_scale;
        if (f < full && (found == 0 || f > meter::range(found).full_scale)) found = t;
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

QString caption(int range_no) { return QString::fromUtf8(meter::range(range_no).caption); }

// Whether `entry` (V) lies within `tolerance` (quanta) of `target` (quanta).
bool near(double entry, double target, double tolerance) {
    return std::abs(entry / kQuantum - target) <= tolerance + kSlack;
}

}  // namespace

constinit const double kQuantum = finest_step() / static_cast<double>(kHundredths);

Quanta division_quanta(int range_no) {
    return std::llround(meter::range(range_no).step / kQuantum);
}

double volts(Quanta q) { return static_cast<double>(q) * kQuantum; }

int best_terminal(Quanta voltage) {
    int best = 0;
    for (int t = 1; t <= meter::kRangeCount; ++t) {
        if (voltage > full_scale_quanta(t)) continue;
        if (best == 0 || meter::range(t).full_scale < meter::range(best).full_scale) best = t;
    }
    return best;
}

// The voltages a question may draw when `range_no` is its best terminal: lower + h, lower + 2h,
// ..., up to the full scale.
namespace {
struct Interval {
    Quanta lower, h, count;
};
Interval interval(int range_no) {
    const int smaller = next_smaller(range_no);
    const Quanta lower = smaller == 0 ? 0 : full_scale_quanta(smaller);
    const Quanta h = division_quanta(range_no) / kHundredths;
    return {lower, h, (full_scale_quanta(range_no) - lower) / h};
}
}  // namespace

Quanta draw_voltage(platform::RandomSource& random) {
    const auto pick = [&random](Quanta count) {
        const auto i =
            static_cast<Quanta>(static_cast<double>(random.next()) * static_cast<double>(count));
        return std::clamp<Quanta>(i, 0, count - 1);
    };
    const int range_no = static_cast<int>(pick(meter::kRangeCount)) + 1;
    const Interval in = interval(range_no);
    return in.lower + (pick(in.count) + 1) * in.h;
}

std::array<float, 2> values_drawing(Quanta voltage) {
    const int range_no = best_terminal(voltage);
    const Interval in = interval(range_no);
    const auto k = static_cast<double>((voltage - in.lower) / in.h - 1);
    // The middle of each value's share of [0, 1), where no rounding of a float can reach the next.
    constexpr double kMiddle = 0.5;
    return {static_cast<float>((range_no - 1 + kMiddle) / meter::kRangeCount),
            static_cast<float>((k + kMiddle) / static_cast<double>(in.count))};
}

Deflection deflection(Quanta voltage, int range_no) {
    return {static_cast<double>(voltage) / static_cast<double>(division_quanta(range_no)),
            voltage > full_scale_quanta(range_no)};
}

double needle_position(const Deflection& d) {
    return d.over ? meter::kStopPosition : meter::kZero - d.divisions;
}

std::optional<double> read_entry(const QString& text) {
    const bool digit =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digit) return std::nullopt;
    const std::optional<double> value = platform::val(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

bool reads(double entry, Quanta voltage, int range_no) {
    return near(entry, static_cast<double>(voltage),
                kTolerance * static_cast<double>(division_quanta(range_no)));
}

Mark mark(double entry, Quanta voltage, int range_no) {
    if (deflection(voltage, range_no).over || !reads(entry, voltage, range_no)) return Mark::Wrong;
    return range_no == best_terminal(voltage) ? Mark::Right : Mark::Fair;
}

Diagnosis diagnose(double entry, Quanta voltage, int range_no) {
    const double divisions = deflection(voltage, range_no).divisions;
    const double division = static_cast<double>(division_quanta(range_no));
    const double reading = static_cast<double>(voltage);
    const double tolerance = kTolerance * division;

    // The printed number is what the smallest terminal would read, so it goes first: otherwise
    // the other terminal's reading would always claim it.
    const double factor = meter::range(range_no).full_scale / kPrintedFullScale;
    const double printed_division = kPrintedFullScale / kDivisions / kQuantum;
    if (factor != 1 && near(entry, divisions * printed_division, kTolerance * printed_division)) {
        return {Mistake::PrintedNumber};
    }
    for (int t = 1; t <= meter::kRangeCount; ++t) {
        if (t == range_no) continue;
        const double other = static_cast<double>(division_quanta(t));
        if (near(entry, divisions * other, kTolerance * other)) {
            return {Mistake::OtherTerminal, t};
        }
    }
    for (const double f : {10.0, 100.0, 0.1, 0.01}) {
        if (near(entry, reading * f, tolerance * f)) return {Mistake::FactorOff, 0, f};
    }
    if (near(entry, reading + division, tolerance) || near(entry, reading - division, tolerance)) {
        return {Mistake::OneDivisionOff};
    }
    if (near(entry, std::floor(divisions) * division, tolerance) ||
        near(entry, std::ceil(divisions) * division, tolerance)) {
        return {Mistake::NoEstimate};
    }
    return {};
}

QString explanation(const Diagnosis& diagnosis, int range_no) {
    switch (diagnosis.kind) {
        case Mistake::PrintedNumber:
            return u"目盛りの数字をそのまま読んでいます。%1端子では、数字を%2倍して読みます。"_qs
                .arg(caption(range_no),
                     plain(meter::range(range_no).full_scale / kPrintedFullScale));
        case Mistake::OtherTerminal:
            return u"それは%1端子につないだときの読みです。いまは%2端子につないでいます。"_qs.arg(
                caption(diagnosis.other_range_no), caption(range_no));
        case Mistake::FactorOff: {
            const double f = diagnosis.factor;
            const QString places = QString::number(std::llround(std::abs(std::log10(f))));
            const QString times =
                f > 1 ? u"%1倍"_qs.arg(std::llround(f)) : u"%1分の1"_qs.arg(std::llround(1 / f));
            return u"けたが%1つずれて、%2になっています。1目盛りがいくらかをたしかめましょう。"_qs
                .arg(places, times);
        }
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
        case Mistake::OneDivisionOff:
            return u"1目盛りのずれ"_qs;
        case Mistake::NoEstimate:
            return u"目分量なし"_qs;
        case Mistake::None:
            break;
    }
    return u"そのほか"_qs;
}

QString fair_hint(int best_range_no) {
    return u"正しく読めました。でも%1端子につなぐと、もっとくわしく読めます。"_qs.arg(
        caption(best_range_no));
}

WorkedReading work_reading(Quanta voltage, int range_no) {
    const meter::Range& r = meter::range(range_no);
    // Past full scale the dial has no ticks left: the needle's stop is worked out as full scale.
    const long long t = std::clamp<long long>(
        std::llround(deflection(voltage, range_no).divisions * kTenths), 0, kDivisions * kTenths);
    WorkedReading w;
    w.lower_tick = static_cast<int>(t / kTenths);
    w.tenths = static_cast<int>(t % kTenths);
    w.upper_tick = w.tenths != 0 ? w.lower_tick + 1 : w.lower_tick;
    w.reading = static_cast<double>(t) * r.step / kTenths;

    const int places = decimals(r.step);
    const auto tick = [&](int divisions) {
        return QString::number(divisions * r.step, 'f', places);
    };
    const QString reading = format_reading(w.reading, range_no);
    w.lines[0] = u"%1端子：目盛りの%2が%3V"_qs.arg(caption(range_no), plain(kPrintedFullScale),
                                                   plain(r.full_scale));
    w.lines[1] = u"1目盛り＝%1V÷%2＝%3V"_qs.arg(plain(r.full_scale)).arg(kDivisions).arg(tick(1));
    if (w.tenths != 0) {
        w.lines[2] = u"針は %1V と %2V の間"_qs.arg(tick(w.lower_tick), tick(w.upper_tick));
        w.lines[3] = u"間を%1に分けて%2つ分 → %3V"_qs.arg(kTenths).arg(w.tenths).arg(reading);
    } else {
        w.lines[2] = u"針は %1V の目盛りの上"_qs.arg(tick(w.lower_tick));
        w.lines[3] = u"目盛りの上なので → %1V"_qs.arg(reading);
    }
    return w;
}

QString format_reading(double volts, int range_no) {
    const double tenth = meter::range(range_no).step / kTenths;
    return QString::number(volts, 'f', decimals(tenth));
}

}  // namespace practice
