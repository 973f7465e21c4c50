#include "quiz/answer_check.h"

#include <cmath>

#include "platform/conversions.h"

namespace quiz {
namespace {

// A whole reading in plain digits, any other with its one decimal digit: 150, 14.5, 0.2.
QString volts(double reading) {
    return reading == std::floor(reading) ? QString::number(static_cast<long long>(reading))
                                          : QString::number(reading, 'f', 1);
}

}  // namespace

Verdict check_answer(const QString& text, const meter::Instrument& instrument, int range_no,
                     int target, const meter::ReadingTable& readings) {
    const bool tenths = instrument.range(range_no).tenths;
    const double reading = readings.reading(range_no, target);
    std::optional<double> entry = platform::val(text);
    if (entry && tenths) *entry *= 10;
    // A number too large to hold can only be wrong, whatever the needle shows.
    if (entry && std::isfinite(*entry) && *entry == reading) return {true, QString()};
    const double shown = tenths ? reading / 10 : reading;
    return {false, u"正解は "_qs + volts(shown)};
}

}  // namespace quiz
