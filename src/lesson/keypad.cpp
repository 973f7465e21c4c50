/*
 * Builds the text that follows a key press and returns it, leaving the caller to store it.
 */
#include "lesson/keypad.h"

#include "platform/conversions.h"

namespace lesson::keypad {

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

}  // namespace lesson::keypad
