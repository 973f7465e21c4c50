#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Number conversions of the forms runtime. They never consult the user's locale: a pupil's
// "2.5" must mean two and a half on every desktop.
namespace platform {

// Reads the number at the start of `text`: blanks, tabs and line feeds are skipped wherever they
// stand, then an optional sign, digits, an optional point with more digits and an optional
// exponent (E or e, optional sign, digits). Reading stops at the first character that cannot
// continue the number; a text with no number reads 0. Returns nothing when the number is too
// large for a double.
std::optional<double> val(QStringView text);

// The decimal digits of `n`, with a leading blank where a minus sign would stand.
QString str(int n);

// Rounds to the nearest integer, ties to the even one, as every computed 16-bit value is.
// `x` must lie within the range of a 16-bit integer.
std::int16_t cint(double x);

// The integer part, rounded down.
int int_part(double x);

}  // namespace platform
