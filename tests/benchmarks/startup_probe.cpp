/*
 * Puts a filter in front of the current Qt message handler that swallows one warning by its exact
 * text.
 */
#include "benchmarks/startup_probe.h"

#include <QString>
#include <QtGlobal>

namespace bench {
namespace {

QtMessageHandler next_handler = nullptr;

void drop_raise_warning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text == u"This plugin does not support raise()"_qs) return;
    next_handler(type, context, text);
}

}  // namespace

// Call once only: a second call would make the filter its own next handler.
void quiet_raise_warning() { next_handler = qInstallMessageHandler(drop_raise_warning); }

}  // namespace bench
