#pragma once

#include <QFont>

namespace cofferly {

// The faces the layouts are designed in. Both are drawn with Liberation Sans, which has Arial's
// widths, at the designed pixel height.
enum class TFontFace { ffMsSansSerif, ffArial };
using enum TFontFace;

struct TDesignedFont {
    TFontFace Face;
    // Character height in pixels at 96 dpi, as designed.
    int PixelSize;
};

// The font of a window and of every control that names none of its own.
inline constexpr TDesignedFont WindowFont{ffMsSansSerif, 11};

QFont MakeFont(const TDesignedFont& designed);

} // namespace cofferly
