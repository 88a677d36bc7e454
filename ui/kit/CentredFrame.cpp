/*
 * Places a window once on construction and again from an event filter whenever it reads new frame
 * margins. The screen's geometry is taken once, at construction. A move by the user leaves the
 * margins as they were, so it is not undone.
 */
#include "ui/kit/CentredFrame.h"

#include "ui/kit/Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cofferly {

TCentredFrame::TCentredFrame(QWidget& window, const QWidget* owner)
    : window_(window),
      screen_((owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen())->geometry()) {
    window_.installEventFilter(this);
    Place(owner != nullptr ? FrameMarginsOf(*owner) : QMargins());
}

bool TCentredFrame::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize: {
        // A window not yet framed reads no margins, which says nothing of the frame to come.
        const QMargins margins = FrameMarginsOf(window_);
        if (window_.isVisible() && !margins.isNull() && placedWith_ != margins) {
            Place(margins);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void TCentredFrame::Place(QMargins margins) {
    // Recorded before the move, since moving a visible window can re-enter the filter, which must
    // find these margins already handled.
    placedWith_ = margins;
    window_.move(CentredOnScreen(window_.size().grownBy(margins), screen_));
}

} // namespace cofferly
