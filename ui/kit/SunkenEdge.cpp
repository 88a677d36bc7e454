#include "ui/kit/SunkenEdge.h"

#include <QPainter>

namespace cofferly {

namespace {

// One ring of the edge: topLeft along the top and the left, bottomRight along the bottom and the
// right, which take the corners where the two meet.
void DrawRing(QPainter& painter, const QRect& ring, TColor topLeft, TColor bottomRight) {
    painter.setPen(QColor::fromRgb(topLeft));
    painter.drawLine(ring.left(), ring.top(), ring.right() - 1, ring.top());
    painter.drawLine(ring.left(), ring.top(), ring.left(), ring.bottom() - 1);
    painter.setPen(QColor::fromRgb(bottomRight));
    painter.drawLine(ring.left(), ring.bottom(), ring.right(), ring.bottom());
    painter.drawLine(ring.right(), ring.top(), ring.right(), ring.bottom());
}

} // namespace

void DrawSunkenEdge(QPainter& painter, const QRect& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawRing(painter, box, EdgeShadow, EdgeHighlight);
    DrawRing(painter, box.adjusted(1, 1, -1, -1), EdgeDarkShadow, EdgeLight);
    painter.restore();
}

} // namespace cofferly
