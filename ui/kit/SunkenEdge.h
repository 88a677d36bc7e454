#pragma once

#include "ui/kit/Colors.h"

#include <QRect>

class QPainter;

namespace cofferly {

// The classic three-dimensional edge of an entry field, sunken into its surface: two pixels wide,
// an outer dark gray and white, an inner black and light gray, the darker ones along the top and
// the left. The colours are the same on any desktop.
inline constexpr int SunkenEdgeWidth = 2;
inline constexpr TColor EdgeShadow = qRgb(128, 128, 128);
inline constexpr TColor EdgeHighlight = clWhite;
inline constexpr TColor EdgeDarkShadow = clBlack;
inline constexpr TColor EdgeLight = qRgb(192, 192, 192);

// Draws the edge along the inside of box.
void DrawSunkenEdge(QPainter& painter, const QRect& box);

} // namespace cofferly
