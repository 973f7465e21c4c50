#pragma once

#include <QByteArray>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <vector>

#include "meter/range_table.h"
#include "reading/reading.h"

// A printable sheet of meters to read, for a class without a computer each: page 1 the meters,
// each wired to one − terminal with its needle standing still, and boxes for the answers; page 2
// the answers, for the teacher alone, with the seed and the command that prints the sheet again.
// Everything on it follows from its options, the seed included, so that the sheet printed last
// week can be printed again, on the desktop or in the browser.
namespace worksheet {

inline constexpr int kMaxMeters = 12;
// Six to a page leave a division large enough on paper to see its tenths; twelve are for a
// teacher who asks for them.
inline constexpr int kDefaultMeters = 6;

// The instruments of a sheet: one, or several that take turns.
using Instruments = std::vector<const meter::Instrument*>;

struct Options {
    Instruments instruments{&meter::kVoltmeter};
    int meters = kDefaultMeters;  // 1 to kMaxMeters
    std::uint32_t seed = 0;
    bool on_ticks = false;  // needles on ticks; otherwise a tenth of a division, 1 to 9, past one
    // The sheet of wiring questions instead of meters to read (wiring_sheet.h); meters and
    // on_ticks mean nothing for it.
    bool connect = false;
};

// One meter of the sheet: the voltage or current hidden behind its needle and the terminal it
// is wired to.
struct Question {
    const meter::Instrument* instrument = nullptr;
    reading::Quanta quantity = 0;
    int range_no = 1;
};

// The sheet's questions, options.meters of them, no two alike (the same instrument, quantity and
// terminal).
std::vector<Question> questions(const Options& options);

// The sheet's heading, after its instruments: 電圧計の読み方　練習プリント.
QString title(const Instruments& instruments);

// A seed for a sheet asked for without one: small enough to copy off the key's footer.
std::uint32_t chosen_seed();

// Where meter `index` (from 0) of a sheet of `meters` stands: from its own pixels, as the window
// draws it, to millimetres from the page's top left corner.
QTransform meter_on_page(int meters, int index);

// The value of --instrument: an instrument's option_name, or mixed for every instrument.
std::optional<Instruments> parse_instruments(const QString& text);
// Its name on the command line, as parse_instruments reads it.
QString instruments_name(const Instruments& instruments);
// What --instrument takes, for a message: voltmeter・ammeter・mixed.
QString instruments_names();

// The sheet as a PDF file's bytes: what the browser build hands to a download. Needs a
// QGuiApplication, for the fonts; no window is made.
QByteArray pdf(const Options& options);
// Why the sheet is not written to `path`, in Japanese, before anything is touched: only a
// regular file, or a name where nothing stands yet, is taken. The save puts a new file in the
// place of what stands there, which as root would replace /dev/null or a pipe with a PDF. Empty
// when it may be written.
QString refused_path(const QString& path);
// Writes the sheet to the file `path`, whole or not at all: empty when it was written, else a
// message in Japanese that says why not (refused_path, or what the system said, in Japanese).
QString save(const Options& options, const QString& path);

}  // namespace worksheet
