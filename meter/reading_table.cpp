#include "meter/reading_table.h"

namespace meter {

void ReadingTable::build() {
    for (int p = 1; p <= kPositions; ++p) {
        scale_300[p] = 310 - 10 * p;
        scale_15[p] = 15.5 - 0.5 * p;
        scale_3[p] = 31 - p;
    }
}

double ReadingTable::reading(int range_no, int position) const {
    switch (range_no) {
        case 1:
            return scale_300.at(position);
        case 2:
            return scale_15.at(position);
        default:
            return scale_3.at(position);
    }
}

}  // namespace meter
