/*
 * Both functions walk kInstruments, so an instrument added to that table is found and listed with
 * no change here.
 */
#include "meter/range_table.h"

#include <QString>

namespace meter {

const Instrument* instrument_named(QStringView name) {
    for (const Instrument* instrument : kInstruments) {
        if (name == QLatin1StringView(instrument->option_name)) return instrument;
    }
    return nullptr;
}

QStringList option_names() {
    QStringList names;
    for (const Instrument* instrument : kInstruments) {
        names << QString::fromLatin1(instrument->option_name);
    }
    return names;
}

}  // namespace meter
