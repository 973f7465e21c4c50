#include "reading/reading.h"

#include <algorithm>
#include <cmath>

#include "meter/geometry.h"
#include "platform/conversions.h"
#include "platform/random_source.h"

namespace reading {
namespace {

// A hidden quantity is drawn in hundredths of a division, so that the needle seldom stands
// exactly where a reading puts it.
constexpr Quanta kHundredths = 100;

// Digits after the point beyond which no step of a range is written, and how near a whole number
// a step times a power of ten must come to be written with that many.
constexpr int kMostDecimals = 6;
constexpr double kWhole = 1e-9;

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

// The quantities a question may draw when `range_no` is its best terminal: lower + h, lower + 2h,
// ..., up to the full scale.
struct Interval {
    Quanta lower, h, count;
};
Interval interval(const Instrument& instrument, int range_no) {
    const int smaller = next_smaller(instrument, range_no);
    const Quanta lower = smaller == 0 ? 0 : full_scale_quanta(instrument, smaller);
    const Quanta h = division_quanta(instrument, range_no) / kHundredths;
    return {lower, h, (full_scale_quanta(instrument, range_no) - lower) / h};
}

// The digits after the point of the number that `text` begins with, read past the blanks that
// the number-reading rule skips; an exponent moves the point as it does the value.
int places_written(const QString& text) {
    QString packed = text;
    packed.remove(u' ').remove(u'\t').remove(u'\n');
    qsizetype i = 0;
    if (i < packed.size() && (packed[i] == u'+' || packed[i] == u'-')) ++i;
    const auto digits = [&packed, &i] {
        int n = 0;
        for (; i < packed.size() && packed[i] >= u'0' && packed[i] <= u'9'; ++i) ++n;
        return n;
    };
    digits();
    int places = 0;
    if (i < packed.size() && packed[i] == u'.') {
        ++i;
        places = digits();
    }
    if (i + 1 < packed.size() && (packed[i] == u'e' || packed[i] == u'E')) {
        ++i;
        const bool down = packed[i] == u'-';
        if (packed[i] == u'+' || packed[i] == u'-') ++i;
        const qsizetype from = i;
        digits();
        bool ok = false;
        const int shift = packed.mid(from, i - from).toInt(&ok);
        if (ok) places = std::max(0, down ? places + shift : places - shift);
    }
    return places;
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

double quanta_per_unit(const Instrument& instrument, int range_no) {
    return static_cast<double>(
        std::llround(meter::unit_size(instrument.range(range_no).unit) / quantum(instrument)));
}

Quanta division_quanta(const Instrument& instrument, int range_no) {
    return std::llround(instrument.range(range_no).step * quanta_per_unit(instrument, range_no));
}

double in_unit(const Instrument& instrument, Quanta q, int range_no) {
    return static_cast<double>(q) / quanta_per_unit(instrument, range_no);
}

int best_terminal(const Instrument& instrument, Quanta quantity) {
    int best = 0;
    for (int range_no = 1; range_no <= instrument.range_count(); ++range_no) {
        if (quantity > full_scale_quanta(instrument, range_no)) continue;
        if (best == 0 ||
            full_scale_quanta(instrument, range_no) < full_scale_quanta(instrument, best)) {
            best = range_no;
        }
    }
    return best;
}

Quanta draw_quantity(const Instrument& instrument, platform::RandomSource& random) {
    const auto pick = [&random](Quanta count) {
        const auto i =
            static_cast<Quanta>(static_cast<double>(random.next()) * static_cast<double>(count));
        return std::clamp<Quanta>(i, 0, count - 1);
    };
    const int range_no = static_cast<int>(pick(instrument.range_count())) + 1;
    const Interval in = interval(instrument, range_no);
    return in.lower + (pick(in.count) + 1) * in.h;
}

std::array<float, 2> values_drawing(const Instrument& instrument, Quanta quantity) {
    const int range_no = best_terminal(instrument, quantity);
    const Interval in = interval(instrument, range_no);
    const auto k = static_cast<double>((quantity - in.lower) / in.h - 1);
    // The middle of each value's share of [0, 1), where no rounding of a float can reach the next.
    constexpr double kMiddle = 0.5;
    return {static_cast<float>((range_no - 1 + kMiddle) / instrument.range_count()),
            static_cast<float>((k + kMiddle) / static_cast<double>(in.count))};
}

Deflection deflection(const Instrument& instrument, Quanta quantity, int range_no) {
    return {
        static_cast<double>(quantity) / static_cast<double>(division_quanta(instrument, range_no)),
        quantity > full_scale_quanta(instrument, range_no)};
}

double needle_position(const Instrument& instrument, const Deflection& d) {
    return d.over ? meter::kStopPosition : instrument.position(d.divisions);
}

std::optional<Entry> read_entry(const QString& text) {
    const bool digit =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digit) return std::nullopt;
    const std::optional<double> value = platform::val(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return Entry{*value, places_written(text)};
}

WorkedReading work_reading(const Instrument& instrument, Quanta quantity, int range_no) {
    const meter::Range& r = instrument.range(range_no);
    const int divisions = instrument.divisions;
    // Past full scale the dial has no ticks left: the needle's stop is worked out as full scale.
    const long long t = std::clamp<long long>(
        std::llround(deflection(instrument, quantity, range_no).divisions * kTenths), 0,
        static_cast<long long>(divisions) * kTenths);
    WorkedReading w;
    w.lower_tick = static_cast<int>(t / kTenths);
    w.tenths = static_cast<int>(t % kTenths);
    w.upper_tick = w.tenths != 0 ? w.lower_tick + 1 : w.lower_tick;
    w.reading = static_cast<double>(t) * r.step / kTenths;

    const int places = decimals(r.step);
    const QString unit = unit_symbol(instrument, range_no);
    const auto tick = [&](int at) { return QString::number(at * r.step, 'f', places) + unit; };
    const QString reading = format_with_unit(instrument, w.reading, range_no);
    w.lines[0] = u"%1の－端子{たんし}：0〜%2の段{だん}で読{よ}む"_qs.arg(
        terminal_caption(instrument, range_no), plain(r.full_scale));
    w.lines[1] = u"最小目盛{さいしょうめも}り＝%1%2÷%3＝%4"_qs.arg(plain(r.full_scale), unit)
                     .arg(divisions)
                     .arg(tick(1));
    if (w.tenths != 0) {
        w.lines[2] =
            u"針{はり}は %1 と %2 の間{あいだ}"_qs.arg(tick(w.lower_tick), tick(w.upper_tick));
        w.lines[3] =
            u"間{あいだ}を%1等分{とうぶん}して%2つ分{ぶん} → %3"_qs.arg(kTenths).arg(w.tenths).arg(
                reading);
    } else {
        w.lines[2] = u"針{はり}は %1 の目盛{めも}りの上{うえ}"_qs.arg(tick(w.lower_tick));
        // "The tenth's place" would read as the first place after the point, which on 3V is not
        // the estimated digit: the last digit is, whichever the terminal.
        w.lines[3] =
            u"ちょうど目盛{めも}りの上{うえ}なので、最後{さいご}のけたは0 → %1"_qs.arg(reading);
    }
    return w;
}

Accepted accepted(const Instrument& instrument, Quanta quantity, int range_no) {
    const double reading = work_reading(instrument, quantity, range_no).reading;
    const meter::Range& r = instrument.range(range_no);
    const double tenth = r.step / kTenths;
    return {std::max(0.0, reading - tenth), std::min(r.full_scale, reading + tenth)};
}

QString format_accepted(const Instrument& instrument, const Accepted& a, int range_no) {
    return format_reading(instrument, a.low, range_no) + u"〜"_qs +
           format_with_unit(instrument, a.high, range_no);
}

int tenth_places(const Instrument& instrument, int range_no) {
    return decimals(instrument.range(range_no).step / kTenths);
}

QString terminal_caption(const Instrument& instrument, int range_no) {
    return plain(instrument.range(range_no).full_scale) + unit_symbol(instrument, range_no);
}

QString unit_symbol(const Instrument& instrument, int range_no) {
    return QString::fromLatin1(meter::unit_symbol(instrument.range(range_no).unit));
}

QString plain(double x) { return QString::number(x); }

QString format_reading(const Instrument& instrument, double reading, int range_no) {
    return QString::number(reading, 'f', tenth_places(instrument, range_no));
}

QString format_with_unit(const Instrument& instrument, double reading, int range_no) {
    return format_reading(instrument, reading, range_no) + unit_symbol(instrument, range_no);
}

QString full_width_unit(const Instrument& instrument, int range_no) {
    QString wide;
    for (const char* c = meter::unit_symbol(instrument.range(range_no).unit); *c; ++c)
        wide += QChar(char16_t(*c - u'!' + u'！'));
    return wide;
}

std::array<int, meter::kTerminalCount> largest_first(const Instrument& instrument) {
    std::array<int, meter::kTerminalCount> order{};
    for (int range_no = 1; range_no <= meter::kTerminalCount; ++range_no) {
        order[static_cast<std::size_t>(range_no - 1)] = range_no;
    }
    std::sort(order.begin(), order.end(), [&instrument](int a, int b) {
        return division_quanta(instrument, a) > division_quanta(instrument, b);
    });
    return order;
}

}  // namespace reading
