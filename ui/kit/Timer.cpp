/*
 * Wraps a repeating QTimer that runs from construction on and hands each timeout to OnTimer.
 */
#include "ui/kit/Timer.h"

#include "ui/kit/Dispatch.h"

namespace cofferly {

TTimer::TTimer(QObject* parent, const char* name, int interval) : QObject(parent) {
    setObjectName(QString::fromLatin1(name));
    connect(&timer_, &QTimer::timeout, this, [this] { Dispatch(OnTimer); });
    timer_.start(interval);
}

void TTimer::SetEnabled(bool enabled) {
    // Starting an active QTimer again would restart its current interval, so enabling twice must
    // change nothing.
    if (enabled == timer_.isActive()) {
        return;
    }
    if (enabled) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

} // namespace cofferly
