#include "bench/proc_status.h"

#include <QFile>
#include <QStringList>

namespace bench {

long status_field_kb(const QString& status, const QString& field) {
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

QString format_ready_line(const StartupReport& report) {
    return u"%1 %2 %3"_qs.arg(kReady).arg(report.peak_rss_kb).arg(report.rss_kb);
}

std::optional<StartupReport> parse_ready_line(const QString& line) {
    const QStringList words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 3 || words[0] != kReady) return std::nullopt;
    bool peak_ok = false;
    bool rss_ok = false;
    const StartupReport report{words[1].toLong(&peak_ok), words[2].toLong(&rss_ok)};
    if (!peak_ok || !rss_ok) return std::nullopt;
    return report;
}

}  // namespace bench
