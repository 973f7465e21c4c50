#pragma once

#include <QString>
#include <optional>

namespace bench {

// The value in kB of one field of a /proc/<pid>/status text, such as "VmHWM"; -1 when the text
// has no such field.
long status_field_kb(const QString& status, const QString& field);

// The same field of this process, read now.
long own_status_kb(const QString& field);

// What a start-up helper tells the benchmark once its window is on screen.
struct StartupReport {
    long peak_rss_kb = 0;  // VmHWM
    long rss_kb = 0;       // VmRSS
    // User and system time of all its threads: on a busy machine the wall time says as much
    // about the others as about the program, its processor time far less.
    long cpu_us = 0;
};

// The processor time this process has had so far, its threads' user and system time.
long own_cpu_us();

// The helper writes one line, "ready <VmHWM kB> <VmRSS kB> <processor µs>"; the benchmark reads
// it back.
QString format_ready_line(const StartupReport& report);
std::optional<StartupReport> parse_ready_line(const QString& line);

}  // namespace bench
