#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace cofferly {

// Where a window whose frame measures outer goes, when it was designed with its outer top-left
// corner at designed and the screen offers the area available to windows. Where it fits, it stays
// at its designed place; otherwise it is moved, never resized, just far enough to lie wholly
// inside, and a window larger than the area lies at the area's top left, so that its title bar and
// its top left part can be reached.
QPoint PlaceOnScreen(QPoint designed, QSize outer, const QRect& available);

// Where a window whose frame measures outer goes to lie centred across screen, with one third of
// the height the screen leaves free above it and two thirds below.
QPoint CentredOnScreen(QSize outer, const QRect& screen);

// How far a top-level window's frame reaches beyond its client area on each side; none until the
// window system has framed it.
QMargins FrameMarginsOf(const QWidget& window);

} // namespace cofferly
