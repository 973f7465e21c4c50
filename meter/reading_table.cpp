#include "meter/reading_table.h"

namespace meter {

// Position p stands (31 - p) thirtieths of full scale.
void ReadingTable::build() {
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
        for (int p = 1; p <= kPositions; ++p) columns[r][p] = (kZero - p) * table_step(kRanges[r]);
    }
}

double ReadingTable::reading(int range_no, int position) const {
    return columns.at(static_cast<std::size_t>(range_no - 1))
        .at(static_cast<std::size_t>(position));
}

}  // namespace meter
