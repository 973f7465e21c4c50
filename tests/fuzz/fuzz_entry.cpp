// Feeds arbitrary bytes to the number-reading rule as typed text, and to the keypad as a row of
// key presses, and checks what must hold for every input. The practice's rules get the same
// entries, for an instrument, a quantity and a terminal taken from the first bytes.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lesson/keypad.h"
#include "marking/marking.h"
#include "meter/geometry.h"
#include "meter/range_table.h"
#include "meter/reading_table.h"
#include "platform/conversions.h"
#include "quiz/answer_check.h"

namespace {

// A trap rather than abort(): the fuzzer stops on the very check that failed.
void require(bool condition) {
    if (!condition) __builtin_trap();
}

bool same(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// Blanks, tabs and line feeds are skipped wherever they stand.
void check_typed(const QString& text) {
    const std::optional<double> value = platform::val(text);
    QString packed = text;
    packed.remove(u' ').remove(u'\t').remove(u'\n');
    require(same(value, platform::val(packed)));
    if (value) require(!std::isnan(*value));

    static const meter::ReadingTable readings = [] {
        meter::ReadingTable table;
        table.build(meter::kVoltmeter);
        return table;
    }();
    for (int range_no = 1; range_no <= meter::kVoltmeter.range_count(); ++range_no) {
        const quiz::Verdict verdict =
            quiz::check_answer(text, meter::kVoltmeter, range_no, 8, readings);
        require(verdict.correct == verdict.caption.isEmpty());
    }
}

QString pressed(const std::uint8_t* data, std::size_t size) {
    QString entry;
    for (std::size_t i = 0; i < size; ++i) entry = lesson::keypad::press(entry, data[i] % 12);
    return entry;
}

// Whatever keys are pressed, the entry box holds blanks, digits and points only, and reads as the
// same characters without their blanks, up to a second point, would in the C library.
void check_keys(const std::uint8_t* data, std::size_t size) {
    const QString entry = pressed(data, size);
    std::string packed;
    for (const QChar c : entry) {
        require(c == u' ' || c == u'.' || (c >= u'0' && c <= u'9'));
        if (c != u' ') packed += static_cast<char>(c.unicode());
    }
    const auto second_point = packed.find('.', packed.find('.') + 1);
    if (packed.find('.') != std::string::npos && second_point != std::string::npos) {
        packed.resize(second_point);
    }
    const std::optional<double> value = platform::val(entry);
    const double expected = std::strtod(packed.c_str(), nullptr);
    if (std::isinf(expected)) {
        require(!value);
    } else {
        require(value && *value == expected);
    }
}

// Room for the binary rounding of a reading, in divisions.
constexpr double kSlack = 1e-9;
constexpr double kHalfTenth = 0.05;  // divisions: the most a reading to a tenth can be off
constexpr int kTenths = 10;
// Three bytes of quantity, one of terminal: its top bit chooses the instrument.
constexpr std::size_t kHeader = 4;
constexpr std::uint8_t kAmmeterBit = 0x80;

// The largest full scale: every quantity a question can ask lies at or below it.
reading::Quanta most_quanta(const meter::Instrument& inst) {
    reading::Quanta most = 0;
    for (int r = 1; r <= inst.range_count(); ++r) {
        most = std::max(most, reading::division_quanta(inst, r) * inst.divisions);
    }
    return most;
}

// What must hold of the practice's answer to any entry, for a quantity that may drive the needle
// off the scale of the terminal.
void check_practice(const meter::Instrument& inst, const QString& text, reading::Quanta quantity,
                    int range_no) {
    const reading::Deflection d = reading::deflection(inst, quantity, range_no);
    const double position = reading::needle_position(inst, d);
    require(position >= meter::kStopPosition && position <= inst.zero_position);
    const double division =
        reading::in_unit(inst, reading::division_quanta(inst, range_no), range_no);

    const reading::WorkedReading w = reading::work_reading(inst, quantity, range_no);
    require(0 <= w.lower_tick && w.lower_tick <= w.upper_tick && w.upper_tick <= inst.divisions);
    require(w.tenths >= 0 && w.tenths < kTenths);
    require(w.upper_tick == w.lower_tick + (w.tenths != 0 ? 1 : 0));
    for (const QString& line : w.lines) require(!line.isEmpty());
    if (!d.over) {
        require(std::abs(w.reading - reading::in_unit(inst, quantity, range_no)) <=
                (kHalfTenth + kSlack) * division);
    }
    const QString reading = reading::format_reading(inst, w.reading, range_no);
    const std::optional<double> read_back = platform::val(reading);
    require(!reading.isEmpty() && read_back && std::abs(*read_back - w.reading) <= kSlack);
    // The worked reading, as it is written, is what the pupil is told is right.
    const std::optional<reading::Entry> written = reading::read_entry(reading);
    require(written && written->places == reading::tenth_places(inst, range_no));
    if (!d.over) require(marking::mark(inst, *written, quantity, range_no) != lesson::Mark::Wrong);

    const std::optional<reading::Entry> entry = reading::read_entry(text);
    if (!entry) return;
    require(std::isfinite(entry->value) && entry->places >= 0);
    const lesson::Mark mark = marking::mark(inst, *entry, quantity, range_no);
    if (mark != lesson::Mark::Wrong) {
        require(!d.over && marking::reads(inst, entry->value, quantity, range_no));
        require(entry->places >= reading::tenth_places(inst, range_no));
        require((mark == lesson::Mark::Right) ==
                (reading::best_terminal(inst, quantity) == range_no));
        require(!marking::fair_hint(inst, quantity, range_no).isEmpty());
    }
    const marking::Diagnosis diagnosis = marking::diagnose(inst, *entry, quantity, range_no);
    const int kind = static_cast<int>(diagnosis.kind);
    require(kind >= 0 && kind < marking::kMistakeKinds);
    if (diagnosis.kind == marking::Mistake::OtherRow ||
        diagnosis.kind == marking::Mistake::RowOrPoint) {
        require(diagnosis.other_range_no >= 1 && diagnosis.other_range_no <= inst.range_count() &&
                diagnosis.other_range_no != range_no);
    }
    require(!marking::explanation(inst, diagnosis, range_no).isEmpty());
    require(!marking::mistake_name(diagnosis.kind).isEmpty());
    require(!reading::format_reading(inst, entry->value, range_no).isEmpty());
}

void check_practice(const std::uint8_t* data, std::size_t size) {
    std::uint8_t header[kHeader] = {};
    for (std::size_t i = 0; i < kHeader && i < size; ++i) header[i] = data[i];
    const auto raw = static_cast<reading::Quanta>(header[0] | header[1] << 8 | header[2] << 16);
    const meter::Instrument& inst =
        (header[3] & kAmmeterBit) != 0 ? meter::kAmmeter : meter::kVoltmeter;
    const reading::Quanta quantity = 1 + raw % most_quanta(inst);
    const int range_no = 1 + (header[3] & ~kAmmeterBit) % inst.range_count();
    const std::size_t rest = size > kHeader ? size - kHeader : 0;
    const std::uint8_t* const body = data + (size - rest);

    check_practice(
        inst, QString::fromUtf8(reinterpret_cast<const char*>(body), static_cast<qsizetype>(rest)),
        quantity, range_no);
    check_practice(inst, pressed(body, rest), quantity, range_no);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_typed(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    check_keys(data, size);
    check_practice(data, size);
    return 0;
}
