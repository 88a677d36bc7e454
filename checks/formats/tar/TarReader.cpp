#include "TarReader.h"

#include "TarHeader.h"
#include "TarPax.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t ReadPiece = 64 * 1024;
constexpr std::uint8_t PaxHeader = 'x';
constexpr std::uint8_t Directory = '5';
constexpr std::uint8_t GnuSparse = 'S';

// The offset of the first byte from offset on that is not zero, or the output's size.
std::int64_t ZerosEnd(TFinishedOutput& output, std::int64_t offset) {
    for (;;) {
        const std::vector<std::uint8_t> piece = BytesAt(output, offset, ReadPiece);
        const auto nonZero =
            std::find_if(piece.begin(), piece.end(), [](std::uint8_t b) { return b != 0; });
        offset += nonZero - piece.begin();
        if (nonZero != piece.end() || piece.size() < ReadPiece)
            return offset;
    }
}

// The end of an archive whose zero blocks start at offset: behind the zeros where they run to
// the fill, else behind the last whole block of them.
TFormatEnd EndAtZeros(TFinishedOutput& output, std::int64_t offset, std::int64_t fillStart) {
    const std::int64_t zerosEnd = ZerosEnd(output, offset);
    if (zerosEnd >= fillStart)
        return TFormatEnd::Ends(fillStart);
    return TFormatEnd::Ends(offset + (zerosEnd - offset) / TarBlockSize * TarBlockSize);
}

bool IsZero(std::span<const std::uint8_t> block) {
    return std::all_of(block.begin(), block.end(), [](std::uint8_t b) { return b == 0; });
}

// Skips a GNU sparse member's map extension blocks from offset; the offset behind them, or
// nothing where the output ends first.
std::optional<std::int64_t> SkipSparseExtensions(TFinishedOutput& output, std::int64_t offset) {
    for (;;) {
        const std::vector<std::uint8_t> block = BytesAt(output, offset, TarBlockSize);
        if (block.size() != TarBlockSize)
            return std::nullopt;
        offset += TarBlockSize;
        if (!TTarHeader::ExtensionContinues(block))
            return offset;
    }
}

} // namespace

TFormatEnd TTarReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    std::int64_t offset = 0;
    std::optional<std::uint64_t> paxSize;
    // Whether the last member's data ended before its block did, zeros padding the rest.
    bool padded = false;
    for (bool first = true;; first = false) {
        // An archive without its zero blocks, whose last member ends where the fill starts. The
        // fill holds no zero, so padding is the archive's own only where the fill starts behind
        // it: a member whose padding lies in the fill was cut short.
        if (!first && offset <= output.Size() &&
            (padded ? offset == read.FillStart : offset >= read.FillStart))
            return TFormatEnd::Ends(offset);
        const std::vector<std::uint8_t> block = BytesAt(output, offset, TarBlockSize);
        if (block.size() != TarBlockSize)
            return first ? TFormatEnd::Other() : unsettled;
        if (IsZero(block))
            return EndAtZeros(output, offset, read.FillStart);
        if (!TTarHeader::ChecksumMatches(block)) {
            if (first && !TTarHeader::HasUstarMagic(block) && !TTarHeader::HasOctalFields(block))
                return TFormatEnd::Other();
            return offset + TarBlockSize > read.FillStart
                       ? unsettled
                       : TFormatEnd::Broken("header checksum", bkCheckValue);
        }
        const std::uint8_t type = block[TTarHeader::TypeAt];
        const std::optional<std::uint64_t> size = paxSize ? paxSize : TTarHeader::Size(block);
        if (!size || *size > static_cast<std::uint64_t>(output.Size()))
            return unsettled;
        offset += TarBlockSize;
        if (type == GnuSparse && TTarHeader::HasSparseExtension(block)) {
            const std::optional<std::int64_t> behind = SkipSparseExtensions(output, offset);
            if (!behind)
                return unsettled;
            offset = *behind;
        }
        paxSize = type == PaxHeader ? PaxSize(output, offset, *size) : std::nullopt;
        const auto data = static_cast<std::int64_t>(type == Directory ? 0 : *size);
        padded = data % TarBlockSize != 0;
        offset += (data + TarBlockSize - 1) / TarBlockSize * TarBlockSize;
    }
}

} // namespace cofferly
