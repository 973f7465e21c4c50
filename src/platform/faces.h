#pragma once

#include <QStringList>

namespace platform {

// The families of every caption and figure: the layout's Japanese Gothic, "ＭＳ Ｐゴシック", and
// its nearest relatives after it, as far as this machine has them, in that order. Asked for once
// the application is there.
const QStringList& gothic_families();

}  // namespace platform
