#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Hands `data` to the browser as a download named `name`, of the MIME type `type`: the page's
// way of saving a file, where there are no folders to choose one in. The browser build has it
// (web/browser.cpp), and no file dialog; the desktop has the dialog.
void download(const QString& name, const QByteArray& data, const char* type);

}  // namespace platform
