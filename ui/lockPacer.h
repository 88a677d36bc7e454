#pragma once

#include <chrono>
#include <optional>

namespace cofferly {

// Decides when a job's once-per-block event handling is worth its cost: handling an empty queue
// costs more than transforming a block, while a person notices nothing below a few milliseconds.
class TEventPacer {
public:
    using TClock = std::chrono::steady_clock;
    using TNow = TClock::time_point (*)();

    explicit TEventPacer(TClock::duration interval, TNow now = TClock::now)
        : interval_(interval), now_(now) {}

    // True the first time, and afterwards once interval has passed since the last MarkHandled.
    bool Due() const { return !lastHandled_ || now_() - *lastHandled_ >= interval_; }
    void MarkHandled() { lastHandled_ = now_(); }

private:
    TClock::duration interval_;
    TNow now_;
    std::optional<TClock::time_point> lastHandled_;
};

} // namespace cofferly
