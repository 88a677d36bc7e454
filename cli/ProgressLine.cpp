/*
 * Keeps one progress line on descriptor 2 up to date while a job runs. Start resets the state for
 * a new job, Tick draws when both the block counter and the clock allow it, and Complete or Finish
 * ends the line. lineOpen_ ties these together: Draw sets it, and while it is false the ending
 * calls write nothing, so Finish does no harm after Complete or after a job too short to have
 * drawn.
 */
#include "ProgressLine.h"

#include "QuotedName.h"
#include "WriteText.h"
#include "engine/Constants.h"
#include "engine/PathNames.h"

#include <algorithm>
#include <cstdio>

namespace cofferly {
namespace {

// Hours appear only from 3600 seconds on: 3599 gives 59:59 and 3661 gives 1:01:01.
std::string FormatDuration(std::int64_t seconds) {
    char text[32];
    if (seconds >= 3600)
        std::snprintf(
            text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}

} // namespace

TProgressLine::TProgressLine(bool enabled) : enabled_(enabled) {}

void TProgressLine::Start(const std::string& path, std::int64_t totalBlocks) {
    // Folders left out: a line wider than the terminal wraps and can no longer be rewritten.
    name_ = QuotedName(NameIn(path));
    totalBlocks_ = totalBlocks;
    blocksSinceCheck_ = 0;
    started_ = TClock::now();
    lineOpen_ = false;
    lastLength_ = 0;
}

void TProgressLine::Tick(std::int64_t blocksDone) {
    if (!enabled_ || ++blocksSinceCheck_ < ClockCheckBlocks)
        return;
    blocksSinceCheck_ = 0;
    // The first check always draws, so every job long enough to need a line gets one.
    if (!lineOpen_ || TClock::now() - drawn_ >= RedrawInterval)
        Draw(blocksDone);
}

void TProgressLine::Complete(std::int64_t blocksDone) {
    if (lineOpen_)
        Draw(blocksDone);
    Finish();
}

void TProgressLine::Finish() {
    if (lineOpen_)
        Write("\n");
    lineOpen_ = false;
}

void TProgressLine::Draw(std::int64_t blocksDone) {
    drawn_ = TClock::now();
    const double seconds = std::chrono::duration<double>(drawn_ - started_).count();
    std::string line = name_ + Figures(blocksDone, seconds);
    // Taken before the padding, so that lastLength_ covers the text alone. After a line of 40
    // bytes, one of 37 gets 3 blanks, and the next is compared with 37.
    const std::size_t length = line.size();
    // Blanks over what a longer previous line left behind.
    line.append(lastLength_ > length ? lastLength_ - length : 0, ' ');
    Write("\r" + line);
    lastLength_ = length;
    lineOpen_ = true;
}

std::string TProgressLine::Figures(std::int64_t blocksDone, double seconds) const {
    constexpr double MiB = 1024.0 * 1024.0;
    const double done = static_cast<double>(blocksDone) * BlockSize;
    // No time may have passed yet by the clock; a speed of 0 then avoids the division and leads to
    // "-:--" below.
    const double bytesPerSecond = seconds > 0 ? done / seconds : 0;
    char figures[96];
    if (totalBlocks_ == UnknownSize) {
        std::snprintf(figures, sizeof figures, ": %.1f MiB  %.1f MiB/s", done / MiB,
                      bytesPerSecond / MiB);
        return figures;
    }
    // An empty input counts as one block, which keeps the divisor of the percentage above zero.
    const double total = static_cast<double>(std::max<std::int64_t>(totalBlocks_, 1)) * BlockSize;
    // 300 of 1200 blocks give 25. If more blocks are done than were announced, this stays at 100
    // and the time left at 0:00.
    const auto percent =
        std::min<std::int64_t>(100, blocksDone * 100 / std::max<std::int64_t>(totalBlocks_, 1));
    const std::string left = bytesPerSecond > 0 ? FormatDuration(static_cast<std::int64_t>(
                                                      std::max(0.0, total - done) / bytesPerSecond))
                                                : "-:--";
    std::snprintf(figures, sizeof figures, ": %3lld%%  %.1f MiB/s  %s left",
                  static_cast<long long>(percent), bytesPerSecond / MiB, left.c_str());
    return figures;
}

void TProgressLine::Write(const std::string& text) {
    WriteText(2, text);
}

} // namespace cofferly
