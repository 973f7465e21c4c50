/*
 * Reads memory and processor figures from Linux and carries them between two programs as one line
 * of text. The memory fields come from /proc/self/status, the processor time from getrusage.
 * format_ready_line and parse_ready_line share one word order and must change together.
 */
#include "benchmarks/proc_status.h"

#include <sys/resource.h>

#include <QFile>
#include <QStringList>

namespace bench {

long status_field_kb(const QString& status, const QString& field) {
    // With the colon in the key, a longer field name that merely begins with the asked one does
    // not match.
    const QString key = field + u':';
    for (const QString& line : status.split(u'\n')) {
        if (!line.startsWith(key)) continue;
        // "VmHWM:\t   51234 kB": the number is the first word after the colon.
        const QStringList words = line.mid(key.size()).simplified().split(u' ');
        bool ok = false;
        const long value = words.first().toLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

long own_status_kb(const QString& field) {
    QFile file(u"/proc/self/status"_qs);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return status_field_kb(QString::fromUtf8(file.readAll()), field);
}

namespace {
const QString kReady = u"ready"_qs;
}

long own_cpu_us() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    constexpr long kUsPerSecond = 1'000'000;
    // Seconds and microseconds are summed apart: 2.3 s user and 1.5 s system give 3 * 1000000 +
    // 300000 + 500000 = 3800000.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * kUsPerSecond + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

QString format_ready_line(const StartupReport& report) {
    return u"%1 %2 %3 %4"_qs.arg(kReady)
        .arg(report.peak_rss_kb)
        .arg(report.rss_kb)
        .arg(report.cpu_us);
}

std::optional<StartupReport> parse_ready_line(const QString& line) {
    const QStringList words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    // The exact word count keeps a missing or extra word from shifting the figures.
    if (words.size() != 4 || words[0] != kReady) return std::nullopt;
    bool peak_ok = false;
    bool rss_ok = false;
    bool cpu_ok = false;
    const StartupReport report{words[1].toLong(&peak_ok), words[2].toLong(&rss_ok),
                               words[3].toLong(&cpu_ok)};
    if (!peak_ok || !rss_ok || !cpu_ok) return std::nullopt;
    return report;
}

}  // namespace bench
