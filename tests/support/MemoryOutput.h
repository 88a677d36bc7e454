/*
 * Plays the part of a finished output file with a byte vector, so that a check can read and cut it
 * without touching a disk.
 */
#pragma once

#include "engine/FileLayer.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace cofferly::test {

// A finished output held in memory, as a check sees it before the output is put in place.
class TMemoryOutput : public TFinishedOutput {
public:
    explicit TMemoryOutput(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        // An offset past the end is brought back to the size, so the read gives 0. With 10 bytes
        // held, reading 8 from offset 6 gives 4.
        const auto from = std::min(bytes_.size(), static_cast<std::size_t>(offset));
        const std::size_t count = std::min(into.size(), bytes_.size() - from);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(from), count, into.begin());
        return count;
    }
    void CutTo(std::int64_t size) override {
        bytes_.resize(static_cast<std::size_t>(size));
        ++Cuts;
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Counts the CutTo calls, including one that leaves the size unchanged.
    int Cuts = 0;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace cofferly::test
