#pragma once

#include <QColor>

namespace meter {

// The colours of the 16-colour palette that the meter is drawn in.
inline const QColor kBlack{0x00, 0x00, 0x00};         // 0: the disc, the terminals' holes
inline const QColor kRed{0x80, 0x00, 0x00};           // 4: the positive terminal
inline const QColor kLightGrey{0xC0, 0xC0, 0xC0};     // 7: a − terminal's lead
inline const QColor kHighlight{0x00, 0xFF, 0xFF};     // 11: ticks the needle stands between
inline const QColor kLightRed{0xFF, 0x00, 0x00};      // 12: a terminal overloaded, the + lead
inline const QColor kLightMagenta{0xFF, 0x00, 0xFF};  // 13: the range terminals
inline const QColor kYellow{0xFF, 0xFF, 0x00};        // 14: the terminal connected
inline const QColor kWhite{0xFF, 0xFF, 0xFF};         // 15: scale, frame, body, posts, needle

}  // namespace meter
