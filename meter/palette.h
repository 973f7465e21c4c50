#pragma once

#include <QColor>

namespace meter {

// The four colours of the 16-colour palette that the meter is drawn in.
inline const QColor kBlack{0x00, 0x00, 0x00};         // 0: the disc, the terminals' holes
inline const QColor kRed{0x80, 0x00, 0x00};           // 4: the positive terminal
inline const QColor kLightMagenta{0xFF, 0x00, 0xFF};  // 13: the range terminals
inline const QColor kWhite{0xFF, 0xFF, 0xFF};         // 15: scale, frame, body, posts, needle

}  // namespace meter
