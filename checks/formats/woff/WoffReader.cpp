/*
 * Checks a WOFF font in two passes. The first takes the header and table directory and makes sure
 * that the tables and the metadata and private blocks lie within the font's length, noting the
 * furthest end. The second reads the tables' data, inflating those stored compressed, and compares
 * checksums of the original bytes with the directory's. The tables share one inflater and one
 * decoding budget, so in a large font some may go unread; these count neither for nor against it.
 */
#include "WoffReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"
#include "checks/decoders/Zlib.h"
#include "checks/formats/sfnt/SfntTables.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 44;
constexpr std::size_t EntrySize = 20;
constexpr std::size_t MaxTables = 4096;
constexpr std::int64_t ReadPiece = 64 * 1024;

struct TEntry {
    std::uint32_t Tag;
    std::int64_t Offset;
    std::int64_t Stored;
    std::int64_t Original;
    std::uint32_t Checksum;

    // Offset and length are 32-bit fields held in 64 bits, so the sum cannot wrap.
    std::int64_t End() const { return Offset + Stored; }
};

// What a table's bytes show: its original checksum, or nothing when they were not all decoded
// within the budget; broken when its data does not inflate to its original length.
struct TTableRead {
    bool Broken = false;
    std::optional<std::uint32_t> Checksum;
};

TTableRead ReadTable(TFinishedOutput& output, const TEntry& entry, TDecoder& inflater,
                     std::int64_t& budget) {
    // A table too large for what is left is skipped without being charged, so smaller ones after
    // it can still be read.
    if (entry.Original > budget)
        return {};
    budget -= entry.Original;
    TTableChecksum sum(entry.Tag);
    // Equal lengths mean the table is stored as it is, so its bytes go straight into the checksum.
    if (entry.Stored == entry.Original) {
        for (std::int64_t at = 0; at < entry.Stored; at += ReadPiece)
            sum.Add(BytesAt(output, entry.Offset + at,
                            static_cast<std::size_t>(std::min(ReadPiece, entry.Stored - at))));
        return {false, sum.Value()};
    }
    if (!inflater.Start())
        return {};
    const TDecodeTarget target{entry.Original + 1,
                               [&](std::span<const std::uint8_t> bytes) { sum.Add(bytes); }};
    TDecodeStep step;
    // Pieces are fed in until the decoder reports something other than dsMore, so data behind the
    // end of the stream is not read on.
    for (std::int64_t at = 0; at < entry.Stored && step.Status == dsMore; at += ReadPiece) {
        const std::vector<std::uint8_t> piece =
            BytesAt(output, entry.Offset + at,
                    static_cast<std::size_t>(std::min(ReadPiece, entry.Stored - at)));
        step = inflater.Decode(piece, target);
    }
    // Must come before the test below, which would otherwise call a table broken that the decoder
    // could not judge.
    if (step.Status == dsUnjudged)
        return {};
    // The stream has to end, and at the promised size: an entry of 1000 original bytes whose data
    // inflates to 999 is broken, whatever its checksum.
    if (step.Status != dsEnded || inflater.Decoded() != entry.Original)
        return {true, std::nullopt};
    return {false, sum.Value()};
}

// Whether a block of offset and length lies within the font, behind its directory; an empty
// block lies anywhere.
bool Inside(std::int64_t offset, std::int64_t length, std::int64_t directoryEnd,
            std::int64_t fontLength) {
    return length == 0 || (offset >= directoryEnd && offset + length <= fontLength);
}

} // namespace

TFormatEnd TWoffReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (!HoldsMagic(WoffMagic, header))
        return TFormatEnd::Other();
    if (header.size() != HeaderSize)
        return TFormatEnd::Broken("header", bkOnePlace);
    const auto fields = std::span(header);
    const std::int64_t length = BigEndian32(fields.subspan(8));
    const std::size_t count = BigEndian16(fields.subspan(12));
    if (length > output.Size())
        return TFormatEnd::Broken("length", bkOnePlace);
    if (BigEndian16(fields.subspan(14)) != 0)
        return TFormatEnd::Broken("reserved field", bkOnePlace);
    if (count == 0 || count > MaxTables)
        return TFormatEnd::Broken("table count", bkOnePlace);
    // The table count was limited above, so this reads at most 4096 * 20 = 81920 bytes.
    const std::vector<std::uint8_t> directory = BytesAt(output, HeaderSize, count * EntrySize);
    const auto directoryEnd = static_cast<std::int64_t>(HeaderSize + count * EntrySize);
    if (directory.size() != count * EntrySize || directoryEnd > length)
        return TFormatEnd::Broken("table directory", bkOnePlace);
    std::int64_t end = directoryEnd;
    std::vector<TEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = std::span(directory).subspan(i * EntrySize);
        const TEntry entry{BigEndian32(record), BigEndian32(record.subspan(4)),
                           BigEndian32(record.subspan(8)), BigEndian32(record.subspan(12)),
                           BigEndian32(record.subspan(16))};
        // Compression is used only where it saves space, so a table stored in more bytes than its
        // original is wrong.
        if (!Inside(entry.Offset, entry.Stored, directoryEnd, length) ||
            entry.Stored > entry.Original)
            return TFormatEnd::Broken("table offset or length", bkOnePlace);
        entries.push_back(entry);
        // Tables may stand in another order than their entries, so the furthest end is kept.
        end = std::max(end, entry.End());
    }
    // The header holds the metadata block's offset at 24 and the private block's at 36, each
    // followed by its length.
    for (const std::size_t block : std::array<std::size_t, 2>{24, 36}) {
        const std::int64_t offset = BigEndian32(fields.subspan(block));
        const std::int64_t blockLength = BigEndian32(fields.subspan(block + 4));
        if (!Inside(offset, blockLength, directoryEnd, length))
            return TFormatEnd::Broken("metadata or private block", bkOnePlace);
        if (blockLength != 0)
            end = std::max(end, offset + blockLength);
    }
    const std::unique_ptr<TDecoder> inflater = MakeInflater(dwZlib);
    // ReadTable takes each table it reads off this budget, in directory order.
    std::int64_t budget = DecodeLimit(read);
    std::ptrdiff_t disagreeing = 0;
    for (const TEntry& entry : entries) {
        const TTableRead table = ReadTable(output, entry, *inflater, budget);
        if (table.Broken)
            return TFormatEnd::Broken("table data", bkCheckValue);
        // Adds 1 for a checksum that was computed and differs; a table without one adds nothing.
        disagreeing += table.Checksum && *table.Checksum != entry.Checksum;
    }
    // A single table that disagrees is let pass, unless it is the font's only one: 1 of 12 is
    // accepted, 2 of 12 or 1 of 1 is broken. The list is never empty here, as a count of 0 was
    // refused above.
    if (disagreeing >= 2 || disagreeing == static_cast<std::ptrdiff_t>(entries.size()))
        return TFormatEnd::Broken("table checksums", bkCheckValue);
    // Up to three bytes of padding may follow the last block: with end at 5001, a length of 5004
    // is settled and 5005 is not.
    return TFormatEnd::Ends(length, length - end < 4 ? ecSettled : ecUnsettled);
}

} // namespace cofferly
