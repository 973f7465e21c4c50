#pragma once

#include <optional>

class QCommandLineParser;

namespace worksheet {

// The worksheet's options, among the program's own: --worksheet FILE, and with it --meters,
// --seed and --on-ticks. It also reads --instrument, which the program declares for the practice
// as well, by name.
void add_options(QCommandLineParser& parser);

// After the parser has processed the command line: with --worksheet, writes the sheet and gives
// the program's exit code (1, with a message on stderr, for a value it cannot use or a file it
// cannot write); nothing without it, when the program goes on as it would.
std::optional<int> run(const QCommandLineParser& parser);

}  // namespace worksheet
