#include "meter/reading_table.h"

namespace meter {

// Position p stands (zero - p) / positions_per_division divisions from zero: on the voltmeter,
// (31 - p) thirtieths of full scale.
void ReadingTable::build(const Instrument& instrument) {
    for (std::size_t r = 0; r < instrument.ranges.size(); ++r) {
        for (int p = 1; p <= kPositions; ++p) {
            const double divisions =
                (instrument.zero_position - p) / instrument.positions_per_division;
            columns[r][p] = divisions * table_step(instrument.ranges[r]);
        }
    }
}

double ReadingTable::reading(int range_no, int position) const {
    return columns.at(static_cast<std::size_t>(range_no - 1))
        .at(static_cast<std::size_t>(position));
}

}  // namespace meter
