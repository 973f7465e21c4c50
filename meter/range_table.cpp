#include "meter/range_table.h"

#include <QString>

namespace meter {

const Instrument* instrument_named(QStringView name) {
    for (const Instrument* instrument : kInstruments) {
        if (name == QLatin1StringView(instrument->option_name)) return instrument;
    }
    return nullptr;
}

}  // namespace meter
