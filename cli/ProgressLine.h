#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace cofferly {

// One line on standard error, rewritten in place: percent done, speed and time left, or, when the
// size is not known (a pipe), the bytes done and the speed. Drawn only when enabled, and at most a
// few times a second.
class TProgressLine {
public:
    explicit TProgressLine(bool enabled);

    // totalBlocks is UnknownSize for a pipe.
    void Start(const std::string& path, std::int64_t totalBlocks);
    // Called once per block, so it looks at the clock only every ClockCheckBlocks blocks.
    void Tick(std::int64_t blocksDone);
    // Draws the figures once more and ends the line, if one was drawn.
    void Complete(std::int64_t blocksDone);
    // Ends the line, if one was drawn, so that what follows starts on a line of its own.
    void Finish();

    static constexpr std::int64_t UnknownSize = -1;

private:
    using TClock = std::chrono::steady_clock;
    static constexpr unsigned ClockCheckBlocks = 256;
    static constexpr std::chrono::milliseconds RedrawInterval{250};

    void Draw(std::int64_t blocksDone);
    std::string Figures(std::int64_t blocksDone, double seconds) const;
    void Write(const std::string& text);

    bool enabled_;
    std::string name_;
    std::int64_t totalBlocks_ = 0;
    unsigned blocksSinceCheck_ = 0;
    TClock::time_point started_;
    TClock::time_point drawn_;
    bool lineOpen_ = false;
    std::size_t lastLength_ = 0;
};

} // namespace cofferly
