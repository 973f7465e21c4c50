#include "platform/faces.h"

#include <QFont>
#include <QFontDatabase>

namespace platform {
namespace {

const QStringList kLayoutFamilies = {u"ＭＳ Ｐゴシック"_qs, u"MS PGothic"_qs, u"IPAPGothic"_qs,
                                     u"Noto Sans CJK JP"_qs};

}  // namespace

// A family the machine lacks costs every face that names it first a search through all the
// installed faces for a stand-in, made afresh for each style and script, only to settle on the
// next family of the list that is installed. So the list keeps the families that are installed
// (or stand in under another name, as in a browser), in their order; where none is, it keeps
// them all, and the search finds what it can.
const QStringList& gothic_families() {
    static const QStringList families = [] {
        // By the names the installed faces carry, not through the font configuration's aliases:
        // a family that only an alias names is one that Qt would search stand-ins for again.
        const QStringList on_machine = QFontDatabase::families();
        QStringList installed;
        for (const QString& family : kLayoutFamilies) {
            if (on_machine.contains(family, Qt::CaseInsensitive) ||
                !QFont::substitutes(family).isEmpty()) {
                installed << family;
            }
        }
        return installed.isEmpty() ? kLayoutFamilies : installed;
    }();
    return families;
}

}  // namespace platform
