/*
 * Turns a designed font into a QFont by pixel height; Face is not read.
 */
#include "ui/kit/Fonts.h"

namespace cofferly {

QFont MakeFont(const TDesignedFont& designed) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(designed.PixelSize);
    return font;
}

} // namespace cofferly
