/*
 * Decides whether bytes start with a FLAC frame header and decodes its length, block size and
 * number. Cheap tests of the sync code and reserved values come first, then the coded number,
 * whose length fixes where the optional size and rate bytes lie. The CRC-8 over all of it comes
 * last, so chance matches in audio data are mostly refused.
 */
#include "FlacFrameHeader.h"

#include "checks/ByteOrder.h"
#include "checks/formats/BitCrc.h"

#include <bit>

namespace cofferly {
namespace {

constexpr std::uint8_t SyncHigh = 0xFF;
constexpr std::uint8_t SyncLow = 0xF8;
constexpr int ReservedSampleRate = 15;
constexpr int LastChannelAssignment = 10;
constexpr int ReservedSampleSize = 3;
constexpr int MaxNumberBytes = 7;

// The frame or sample number coded as UTF-8 is, at bytes; nothing when malformed. Moves at past it.
std::optional<std::uint64_t> CodedNumber(std::span<const std::uint8_t> bytes, std::size_t& at) {
    // The leading ones give the length: E2 82 AC has three, so 0x0F masks the first byte to 2, and
    // two steps of six bits give 0x20AC. A single one marks a continuation byte, which cannot
    // start a number.
    const int ones = std::countl_one(bytes[at]);
    if (ones == 1 || ones > MaxNumberBytes)
        return std::nullopt;
    const int length = ones == 0 ? 1 : ones;
    if (at + static_cast<std::size_t>(length) > bytes.size())
        return std::nullopt;
    std::uint64_t number = bytes[at] & (0xFFu >> (ones + 1));
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = bytes[at + static_cast<std::size_t>(i)];
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        number = number << 6 | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return number;
}

} // namespace

std::optional<TFlacFrameHeader> ParseFlacFrameHeader(std::span<const std::uint8_t> bytes) {
    // Six bytes are the least: four fixed, one for the number, one for the CRC. The mask leaves
    // out the lowest bit, which tells variable from fixed block sizes.
    if (bytes.size() < 6 || bytes[0] != SyncHigh || (bytes[1] & 0xFE) != SyncLow)
        return std::nullopt;
    const int blockCode = bytes[2] >> 4;
    const int rateCode = bytes[2] & 15;
    if (blockCode == 0 || rateCode == ReservedSampleRate || bytes[3] >> 4 > LastChannelAssignment ||
        (bytes[3] >> 1 & 7) == ReservedSampleSize || (bytes[3] & 1) != 0)
        return std::nullopt;
    TFlacFrameHeader header{.VariableBlocks = (bytes[1] & 1) != 0};
    std::size_t at = 4;
    const std::optional<std::uint64_t> number = CodedNumber(bytes, at);
    if (!number)
        return std::nullopt;
    header.Number = *number;
    // Block codes 6 and 7 and rate codes 12 to 14 put their value behind the number, the block
    // size first.
    const std::size_t blockBytes = blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0;
    const std::size_t rateBytes = rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0;
    if (at + blockBytes + rateBytes + 1 > bytes.size())
        return std::nullopt;
    // Code 5 gives 576 << 3 = 4608 samples and code 12 gives 256 << 4 = 4096. Codes 6 and 7 store
    // the size less one, so a byte of 255 means 256.
    if (blockCode == 1)
        header.BlockSize = 192;
    else if (blockCode <= 5)
        header.BlockSize = 576u << (blockCode - 2);
    else if (blockCode >= 8)
        header.BlockSize = 256u << (blockCode - 8);
    else
        header.BlockSize =
            (blockBytes == 1 ? bytes[at] : std::uint32_t{BigEndian16(bytes, at)}) + 1;
    // The rate bytes are passed over unread, and at now stands on the CRC-8, which covers the
    // bytes before it.
    at += blockBytes + rateBytes;
    static const TBitCrc crc(8, 0x07);
    if (crc.Update(0, bytes.first(at)) != bytes[at])
        return std::nullopt;
    header.Length = static_cast<std::int64_t>(at + 1);
    return header;
}

} // namespace cofferly
