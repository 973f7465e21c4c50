/*
 * Picks, steps and connects − terminals by range_no and keeps no state: the caller holds the
 * connected terminal, 0 for none, and the flags.
 */
#include "marking/terminals.h"

#include <algorithm>

#include "reading/reading.h"

namespace marking {

int largest_terminal(const Instrument& instrument) {
    int largest = 1;
    for (int r = 2; r <= instrument.range_count(); ++r) {
        // Compared by division, as full scales taken as bare numbers would rank 500 mA above 5 A.
        if (reading::division_quanta(instrument, r) >
            reading::division_quanta(instrument, largest)) {
            largest = r;
        }
    }
    return largest;
}

std::optional<int> stepped_terminal(const Instrument& instrument, int connected, int direction) {
    const auto order = reading::largest_first(instrument);
    const auto* at = std::find(order.begin(), order.end(), connected);
    if (at == order.end()) return order.front();
    // The order runs from the largest, so stepping up lowers the index: from index 1, +1 gives 0
    // and −1 gives 2.
    const auto i = std::distance(order.begin(), at) - direction;
    if (i < 0 || i >= static_cast<long>(order.size())) return std::nullopt;
    return order[static_cast<std::size_t>(i)];
}

bool connect_terminal(const Instrument& instrument, int range_no, int& connected, bool& settled,
                      bool& not_largest_first) {
    if (range_no < 1 || range_no > instrument.range_count() || range_no == connected) return false;
    // Judged before `connected` is overwritten, since 0 there marks the first connection; later
    // ones leave the flag alone.
    if (connected == 0) not_largest_first = range_no != largest_terminal(instrument);
    connected = range_no;
    settled = false;
    return true;
}

}  // namespace marking
