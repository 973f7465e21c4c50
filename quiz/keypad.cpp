#include "quiz/keypad.h"

#include "platform/conversions.h"

namespace quiz::keypad {

QString press(const QString& text, int index) {
    switch (index) {
        case kClear:
            return QString();
        case kPoint:
            return text + u'.';
        default:
            return text + platform::str(index);
    }
}

}  // namespace quiz::keypad
