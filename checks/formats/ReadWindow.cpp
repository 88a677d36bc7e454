/*
 * Answers reads from one buffer, which is filled again from the asked offset on when it does not
 * cover the request.
 */
#include "ReadWindow.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::size_t WindowSize = 64 * 1024;

} // namespace

std::span<const std::uint8_t> TReadWindow::At(std::int64_t offset, std::size_t count) {
    const auto end = static_cast<std::int64_t>(count) + offset;
    const auto held = start_ + static_cast<std::int64_t>(bytes_.size());
    // At the output's end a request gets fewer bytes, without another read.
    const bool outputEndsInside = held == output_.Size() && end > held;
    if (offset < start_ || (end > held && !outputEndsInside)) {
        start_ = offset;
        bytes_.resize(std::max(count, WindowSize));
        bytes_.resize(output_.ReadAt(offset, bytes_));
    }
    // An offset behind the held bytes gives an empty span.
    const auto from = static_cast<std::size_t>(
        std::min(offset - start_, static_cast<std::int64_t>(bytes_.size())));
    return std::span(bytes_).subspan(from, std::min(count, bytes_.size() - from));
}

} // namespace cofferly
