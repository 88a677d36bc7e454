/*
 * Judges a WOFF2 font by its layout, without decoding its compressed stream. The header gives the
 * sizes; the directories have no stored length, so TDirectoryCursor must walk them field by field,
 * and where it stops is where the stream begins. ReadTables therefore has to run before
 * ReadCollection on the same cursor, and both before the stream's end is worked out. The metadata
 * and private blocks are then placed against that end, and the header's length is compared with
 * the last end found.
 */
#include "Woff2Reader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 48;
constexpr std::size_t MaxTables = 4096;
// The directories never take more: each table entry at most 15 bytes, and a collection's fonts
// a few bytes each per table.
constexpr std::size_t DirectoryRead = 1024 * 1024;
constexpr std::uint8_t ExplicitTag = 63;
constexpr std::uint8_t GlyfIndex = 10;
constexpr std::uint8_t LocaIndex = 11;
constexpr std::uint32_t GlyfTag = 0x676C7966;          // "glyf"
constexpr std::uint32_t LocaTag = 0x6C6F6361;          // "loca"
constexpr std::uint32_t CollectionFlavor = 0x74746366; // "ttcf"
constexpr std::uint32_t CollectionVersion1 = 0x00010000;
constexpr std::uint32_t CollectionVersion2 = 0x00020000;

// The directories' bytes read one field at a time; any field of a form no encoder writes, or
// past the bytes, marks the reading failed.
class TDirectoryCursor {
public:
    explicit TDirectoryCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // A failed read gives 0 and leaves the cursor failed for good, so callers may read several
    // fields and ask Failed() once afterwards.
    std::uint8_t Byte() { return Has(1) ? bytes_[at_++] : Fail(); }
    std::uint32_t Word() {
        if (!Has(4))
            return Fail();
        at_ += 4;
        return BigEndian32(bytes_.subspan(at_ - 4));
    }
    // UIntBase128: seven bits a byte, high bit set on all but the last, at most five bytes, no
    // leading zeros, and within 32 bits.
    std::uint32_t Base128() {
        // Held in 64 bits so that a fifth byte's excess shows instead of being cut off. The bytes
        // 0x81 0x00 give 1 * 128 + 0 = 128; 0x8F 0xFF 0xFF 0xFF 0x7F gives the largest value,
        // 0xFFFFFFFF.
        std::uint64_t value = 0;
        for (int i = 0; i < 5 && !failed_; ++i) {
            const std::uint8_t b = Byte();
            // A first byte of 0x80 adds seven zero bits and announces more: a leading zero.
            if (i == 0 && b == 0x80)
                return Fail();
            value = value << 7 | (b & 0x7F);
            if (value > 0xFFFFFFFF)
                return Fail();
            if ((b & 0x80) == 0)
                return static_cast<std::uint32_t>(value);
        }
        // Reached when a fifth byte still has its high bit set.
        return Fail();
    }
    // 255UInt16: one byte, or a code byte and one or two more.
    std::uint32_t Uint255() {
        const std::uint8_t code = Byte();
        switch (code) {
        case 253: {
            // Read in a statement of its own: the operands of | have no fixed order of evaluation,
            // and two calls in one expression could swap the bytes.
            const std::uint32_t high = Byte();
            return high << 8 | Byte();
        }
        case 254:
            // The two short forms go on where the single byte stops at 252: code 255 covers 253 to
            // 508 and code 254 covers 506 to 761. So 255 10 gives 263 and 254 10 gives 516.
            return Byte() + 253u * 2;
        case 255:
            return Byte() + 253u;
        default:
            return code;
        }
    }
    bool Failed() const { return failed_; }
    std::size_t Offset() const { return at_; }

private:
    // The subtraction cannot wrap, as at_ moves only after this check and so never passes the
    // size.
    bool Has(std::size_t count) const { return !failed_ && bytes_.size() - at_ >= count; }
    std::uint8_t Fail() {
        failed_ = true;
        return 0;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Reads the table directory; false where it is broken.
bool ReadTables(TDirectoryCursor& cursor, std::size_t count) {
    for (std::size_t i = 0; i < count && !cursor.Failed(); ++i) {
        const std::uint8_t flags = cursor.Byte();
        // The low six bits pick a known tag, or 63 for a tag spelled out in the next four bytes;
        // the top two bits are the transform version.
        const std::uint8_t index = flags & 0x3F;
        const std::uint32_t tag = index == ExplicitTag ? cursor.Word() : 0;
        const bool glyfOrLoca =
            index == GlyfIndex || index == LocaIndex || tag == GlyfTag || tag == LocaTag;
        const bool loca = index == LocaIndex || tag == LocaTag;
        const int transform = flags >> 6;
        // The original length is read only to move past it.
        cursor.Base128();
        // A second length follows for transformed tables, and version 0 means transformed for glyf
        // and loca but untransformed for the others. Flags 0x0A (index 10, version 0) have the
        // second length, 0xCA (index 10, version 3) do not.
        if (glyfOrLoca ? transform == 0 : transform != 0) {
            const std::uint32_t transformed = cursor.Base128();
            if (loca && transformed != 0)
                return false;
        }
    }
    return !cursor.Failed();
}

// Reads a collection's directory of fonts, each a list of indices into the table directory;
// false where it is broken.
bool ReadCollection(TDirectoryCursor& cursor, std::size_t tables) {
    const std::uint32_t version = cursor.Word();
    // A failed read gives 0, which is neither version, so a directory cut off here is refused too.
    if (version != CollectionVersion1 && version != CollectionVersion2)
        return false;
    const std::uint32_t fonts = cursor.Uint255();
    if (fonts == 0)
        return false;
    for (std::uint32_t font = 0; font < fonts && !cursor.Failed(); ++font) {
        const std::uint32_t count = cursor.Uint255();
        // The font's flavor is passed over; it must be read to reach the indices.
        cursor.Word();
        if (count == 0)
            return false;
        // The count comes from the file, so the loop also stops at the first failed read instead
        // of running through the rest.
        for (std::uint32_t i = 0; i < count && !cursor.Failed(); ++i)
            if (cursor.Uint255() >= tables)
                return false;
    }
    return !cursor.Failed();
}

std::int64_t Padded(std::int64_t offset) {
    return (offset + 3) / 4 * 4;
}

} // namespace

TFormatEnd TWoff2Reader::Read(TFinishedOutput& output, const TFormatRead&) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (!HoldsMagic(Woff2Magic, header))
        return TFormatEnd::Other();
    if (header.size() != HeaderSize)
        return TFormatEnd::Broken("header", bkOnePlace);
    const auto fields = std::span(header);
    const std::uint32_t flavor = BigEndian32(fields.subspan(4));
    const std::int64_t length = BigEndian32(fields.subspan(8));
    const std::size_t count = BigEndian16(fields.subspan(12));
    const std::int64_t compressed = BigEndian32(fields.subspan(20));
    if (length > output.Size())
        return TFormatEnd::Broken("length", bkOnePlace);
    if (BigEndian16(fields.subspan(14)) != 0)
        return TFormatEnd::Broken("reserved field", bkOnePlace);
    if (count == 0 || count > MaxTables)
        return TFormatEnd::Broken("table count", bkOnePlace);
    // A length below the header's size clamps to 0 bytes, and the first table entry then fails to
    // read.
    const std::vector<std::uint8_t> directories =
        BytesAt(output, HeaderSize,
                static_cast<std::size_t>(std::clamp<std::int64_t>(
                    length - static_cast<std::int64_t>(HeaderSize), 0, DirectoryRead)));
    TDirectoryCursor cursor(directories);
    if (!ReadTables(cursor, count))
        return TFormatEnd::Broken("table directory", bkOnePlace);
    if (flavor == CollectionFlavor && !ReadCollection(cursor, count))
        return TFormatEnd::Broken("collection directory", bkOnePlace);
    // The stream follows the directories at once, without padding, so the cursor's offset gives
    // its start.
    const std::int64_t streamEnd =
        static_cast<std::int64_t>(HeaderSize + cursor.Offset()) + compressed;
    if (compressed == 0 || streamEnd > length)
        return TFormatEnd::Broken("compressed length", bkOnePlace);
    std::int64_t end = streamEnd;
    // Offsets 28 and 40 in the header hold the metadata and private blocks' offsets, each followed
    // by its length. A length of 0 means no such block, and its offset is then not looked at.
    for (const std::size_t block : std::array<std::size_t, 2>{28, 40}) {
        const std::int64_t offset = BigEndian32(fields.subspan(block));
        const std::int64_t blockLength = BigEndian32(fields.subspan(block + 4));
        if (blockLength == 0)
            continue;
        if (offset < streamEnd || offset + blockLength > length)
            return TFormatEnd::Broken("metadata or private block", bkOnePlace);
        end = std::max(end, offset + blockLength);
    }
    // With the last block ending at 1001, a length up to 1004 is settled; 1005 is more than
    // padding explains and leaves the end unsettled.
    return TFormatEnd::Ends(length,
                            length >= end && length <= Padded(end) ? ecSettled : ecUnsettled);
}

} // namespace cofferly
