#pragma once

#include "meter/range_table.h"

// The terminals by their range_no, on the voltmeter and on the ammeter, and the instruments
// themselves, for tables whose rows mix them.
inline constexpr int k300V = 1;
inline constexpr int k15V = 2;
inline constexpr int k3V = 3;
inline constexpr int k5A = 1;
inline constexpr int k500mA = 2;
inline constexpr int k50mA = 3;
inline constexpr const meter::Instrument* kV = &meter::kVoltmeter;
inline constexpr const meter::Instrument* kA = &meter::kAmmeter;
