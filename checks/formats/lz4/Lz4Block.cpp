/*
 * Decodes one LZ4 block into a window that may already hold earlier output. A small reader walks
 * the input front to back, while the decoder alternates literal runs and matches, checking each
 * length against the remaining input or the limit before it writes. On failure the window keeps
 * whatever was appended so far.
 */
#include "Lz4Block.h"

#include "checks/ByteOrder.h"

#include <optional>

namespace cofferly {
namespace {

constexpr std::size_t LongRun = 15;
constexpr std::size_t ShortestMatch = 4;

// A block's bytes, read front to back.
class TBlockInput {
public:
    explicit TBlockInput(std::span<const std::uint8_t> block) : block_(block) {}

    bool AtEnd() const { return at_ == block_.size(); }
    std::size_t Left() const { return block_.size() - at_; }
    std::uint8_t Byte() { return block_[at_++]; }
    std::span<const std::uint8_t> Take(std::size_t count) {
        const auto taken = block_.subspan(at_, count);
        at_ += count;
        return taken;
    }

    // A run's length: its nibble, and where that is 15, bytes added on while they are 255.
    std::optional<std::size_t> Length(std::size_t nibble, std::size_t limit) {
        std::size_t length = nibble;
        if (nibble != LongRun)
            return length;
        // A nibble of 15 followed by bytes 255 and 10 gives 15 + 255 + 10 = 280; a following byte
        // of 0 still has to be read, to end the run.
        for (std::uint8_t more = 255; more == 255;) {
            if (AtEnd() || length > limit)
                return std::nullopt;
            more = Byte();
            length += more;
        }
        return length;
    }

private:
    std::span<const std::uint8_t> block_;
    std::size_t at_ = 0;
};

} // namespace

bool DecodeLz4Block(std::span<const std::uint8_t> block, std::vector<std::uint8_t>& window,
                    std::size_t limit) {
    const std::size_t start = window.size();
    TBlockInput input(block);
    for (;;) {
        if (input.AtEnd())
            return false;
        const std::uint8_t token = input.Byte();
        const std::optional<std::size_t> literals = input.Length(token >> 4, limit);
        if (!literals || *literals > input.Left() || window.size() - start + *literals > limit)
            return false;
        const auto run = input.Take(*literals);
        window.insert(window.end(), run.begin(), run.end());
        // The last sequence is literals alone.
        if (input.AtEnd())
            return true;
        if (input.Left() < 2)
            return false;
        const std::size_t offset = LittleEndian16(input.Take(2));
        const std::optional<std::size_t> match = input.Length(token & 0x0F, limit);
        if (offset == 0 || offset > window.size() || !match ||
            window.size() - start + *match + ShortestMatch > limit)
            return false;
        const std::size_t from = window.size() - offset;
        const std::size_t to = window.size();
        // The stored match length is four short, so a nibble of 0 copies 4 bytes. Positions are
        // kept as indexes because resizing may move the buffer.
        window.resize(to + *match + ShortestMatch);
        // Copies one byte at a time, since source and target may overlap: offset 1 repeats the
        // last byte for the whole match.
        for (std::size_t i = 0; i < *match + ShortestMatch; ++i)
            window[to + i] = window[from + i];
    }
}

} // namespace cofferly
