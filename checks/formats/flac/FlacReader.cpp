/*
 * Checks the marker and metadata of a FLAC stream, then leaves the frames to TFlacFrames. Read
 * steps from block to block by length and looks inside the first one only, through
 * ParseStreamInfo. The parsed info also records that STREAMINFO has been seen, so it is set by the
 * time the frame walk uses it.
 */
#include "FlacReader.h"

#include "FlacFrames.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

namespace cofferly {
namespace {

constexpr std::size_t MarkerSize = FlacMagic[0].Bytes.size();
constexpr std::size_t BlockHeader = 4;
constexpr std::uint8_t LastBlock = 0x80;
constexpr std::uint8_t StreamInfoType = 0;
constexpr std::uint8_t InvalidType = 127;
constexpr std::size_t StreamInfoSize = 34;

// STREAMINFO's fields; nothing when its block sizes or sample rate are impossible.
std::optional<TFlacStreamInfo> ParseStreamInfo(std::span<const std::uint8_t> block) {
    const std::uint32_t minBlock = BigEndian16(block);
    const std::uint32_t maxBlock = BigEndian16(block, 2);
    // The rate is the top 20 bits of these three bytes: 0A C4 42 gives 0x0AC442 >> 4 = 0xAC44, or
    // 44100.
    const std::uint32_t sampleRate = BigEndian24(block.subspan(10)) >> 4;
    if (maxBlock < minBlock || sampleRate == 0)
        return std::nullopt;
    // A 36-bit count: the low four bits of byte 13 are its top, hence the widening before the
    // shift.
    const std::uint64_t total = std::uint64_t{block[13] & 0x0Fu} << 32 | BigEndian32(block, 14);
    return TFlacStreamInfo{.MaxBlockSize = maxBlock,
                           .MaxFrameSize = BigEndian24(block.subspan(7)),
                           .TotalSamples = total};
}

} // namespace

TFormatEnd TFlacReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!HoldsMagic(FlacMagic, BytesAt(output, 0, MarkerSize)))
        return TFormatEnd::Other();
    std::optional<TFlacStreamInfo> info;
    auto offset = static_cast<std::int64_t>(MarkerSize);
    for (bool last = false; !last;) {
        // One read covers a whole STREAMINFO; later blocks need only their four header bytes, so a
        // shorter result near the end is fine.
        const std::vector<std::uint8_t> header =
            BytesAt(output, offset, BlockHeader + StreamInfoSize);
        if (header.size() < BlockHeader)
            return TFormatEnd::Broken("metadata block header", bkOnePlace);
        const auto type = static_cast<std::uint8_t>(header[0] & ~LastBlock);
        const std::uint32_t length = BigEndian24(std::span(header).subspan(1));
        // Both sides must agree: STREAMINFO has to come first and may not come again.
        if (type == InvalidType || (type == StreamInfoType) != !info.has_value())
            return TFormatEnd::Broken("metadata block type", bkOnePlace);
        if (!info) {
            if (length != StreamInfoSize || header.size() < BlockHeader + StreamInfoSize)
                return TFormatEnd::Broken("STREAMINFO length", bkOnePlace);
            info = ParseStreamInfo(std::span(header).subspan(BlockHeader));
            if (!info)
                return TFormatEnd::Broken("STREAMINFO fields", bkOnePlace);
        }
        last = (header[0] & LastBlock) != 0;
        offset += static_cast<std::int64_t>(BlockHeader + length);
        // An offset equal to the size passes, as the block then ends exactly with the output.
        if (offset > output.Size())
            return TFormatEnd::Broken("metadata block length", bkOnePlace);
    }
    return TFlacFrames(output, read, *info).From(offset);
}

} // namespace cofferly
