#include "ui/kit/Placement.h"

#include <QWidget>
#include <algorithm>

namespace cofferly {

namespace {

// Along one axis: the start closest to designed at which extent fits from first on within length,
// or first when it cannot fit at all.
int PlaceAlong(int designed, int extent, int first, int length) {
    const int lastFitting = first + length - extent;
    return std::max(first, std::min(designed, lastFitting));
}

} // namespace

QPoint PlaceOnScreen(QPoint designed, QSize outer, const QRect& available) {
    return {PlaceAlong(designed.x(), outer.width(), available.left(), available.width()),
            PlaceAlong(designed.y(), outer.height(), available.top(), available.height())};
}

QPoint CentredOnScreen(QSize outer, const QRect& screen) {
    return {screen.left() + (screen.width() - outer.width()) / 2,
            screen.top() + (screen.height() - outer.height()) / 3};
}

QMargins FrameMarginsOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace cofferly
