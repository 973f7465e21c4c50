#pragma once

#include <QString>

#include "meter/reading_table.h"

namespace quiz {

struct Verdict {
    bool correct = false;
    QString caption;  // the correct reading, shown after a wrong entry; empty when correct
};

// Whether `text` states the reading of needle position `target` on range `range_no` of
// `instrument`, whose readings are `readings`. The comparison is exact: on a range that keeps
// tenths it is made in tenths, where every correctly stated reading is a whole number.
Verdict check_answer(const QString& text, const meter::Instrument& instrument, int range_no,
                     int target, const meter::ReadingTable& readings);

}  // namespace quiz
