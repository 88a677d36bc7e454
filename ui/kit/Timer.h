#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace cofferly {

// Calls OnTimer every Interval milliseconds while enabled. It counts from its creation; its ticks
// are delivered by the event loop.
class TTimer : public QObject {
    Q_OBJECT

public:
    TTimer(QObject* parent, const char* name, int interval);

    int Interval() const { return timer_.interval(); }
    bool Enabled() const { return timer_.isActive(); }
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

private:
    QTimer timer_;
};

} // namespace cofferly
