#pragma once

#include <QColor>

namespace cofferly {

using TColor = QRgb;

inline constexpr TColor clBlack = qRgb(0, 0, 0);
inline constexpr TColor clWhite = qRgb(255, 255, 255);
inline constexpr TColor clYellow = qRgb(255, 255, 0);
inline constexpr TColor clRed = qRgb(255, 0, 0);

// The colour that turns every channel of colour around: black for white, white for black.
inline constexpr TColor InverseOf(TColor colour) {
    return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour));
}

} // namespace cofferly
