#pragma once

#include "meter/range_table.h"

// The terminals' names of meter/, unqualified for tables, and the instruments themselves, for
// tables whose rows mix them.
using meter::k15V;
using meter::k300V;
using meter::k3V;
using meter::k500mA;
using meter::k50mA;
using meter::k5A;
inline constexpr const meter::Instrument* kV = &meter::kVoltmeter;
inline constexpr const meter::Instrument* kA = &meter::kAmmeter;
