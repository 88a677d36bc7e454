/*
 * Finds where a RAR 4 archive ends by hopping from block to block. Each pass reads the seven fixed
 * bytes first, because they hold the size needed to fetch the whole header, then compares the CRC,
 * and only then takes the data size from the fields. A header that fails these checks goes to
 * RarChainStops, which weighs its position against the fill. One that passes but gives no usable
 * data size leaves the end unsettled.
 */
#include "Rar4Reader.h"

#include "RarChain.h"
#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/OutputBytes.h"

#include <optional>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t SignatureSize = Rar4Magic[0].Bytes.size();
constexpr std::size_t BaseHeaderSize = 7;
constexpr std::size_t FileHeaderSize = 32;
constexpr std::size_t LargeFileHeaderSize = 40;
constexpr std::size_t TypeAt = 2;
constexpr std::size_t FlagsAt = 3;
constexpr std::size_t SizeAt = 5;
constexpr std::size_t AddSizeAt = 7;
constexpr std::size_t HighPackSizeAt = 32;
constexpr std::uint8_t FirstType = 0x72;
constexpr std::uint8_t MainHeader = 0x73;
constexpr std::uint8_t FileHeader = 0x74;
constexpr std::uint8_t OldAuthenticity = 0x76;
constexpr std::uint8_t OldSignature = 0x79;
constexpr std::uint8_t ServiceHeader = 0x7A;
constexpr std::uint8_t EndOfArchive = 0x7B;
constexpr std::uint32_t LongBlock = 0x8000;
constexpr std::uint32_t LargeFile = 0x0100;
constexpr std::uint32_t EncryptedHeaders = 0x0080;

// Blocks of these two types pass on type and size alone, as Read compares no CRC for them.
bool HasCrc(std::uint8_t type) {
    return type != OldAuthenticity && type != OldSignature;
}

bool IsFileLike(std::uint8_t type) {
    return type == FileHeader || type == ServiceHeader;
}

// How many bytes of data follow a block's header: a file's packed size (with its high half for
// large files), or the size a long block adds; nothing when the header is too short to hold it.
std::optional<std::uint64_t> DataSize(std::span<const std::uint8_t> header) {
    // The header must hold at least the seven base bytes, which Read has checked by then.
    const std::uint8_t type = header[TypeAt];
    const std::uint32_t flags = LittleEndian16(header, FlagsAt);
    if (!IsFileLike(type) && (flags & LongBlock) == 0)
        return 0;
    const bool large = IsFileLike(type) && (flags & LargeFile) != 0;
    // A long block needs 11 bytes, a file 32 and a large file 40, so the reads below stay inside
    // the header.
    if (header.size() <
        (IsFileLike(type) ? (large ? LargeFileHeaderSize : FileHeaderSize) : AddSizeAt + 4))
        return std::nullopt;
    const std::uint64_t high = large ? LittleEndian32(header, HighPackSizeAt) : 0;
    // A high half of 1 and a low half of 0x10 give 0x100000010.
    return high << 32 | LittleEndian32(header, AddSizeAt);
}

} // namespace

TFormatEnd TRar4Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!HoldsMagic(Rar4Magic, BytesAt(output, 0, SignatureSize)))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    auto offset = static_cast<std::int64_t>(SignatureSize);
    for (;;) {
        const std::vector<std::uint8_t> base = BytesAt(output, offset, BaseHeaderSize);
        // A short read counts as size 0, so the next test fails before it indexes base.
        const std::size_t size = base.size() == BaseHeaderSize ? LittleEndian16(base, SizeAt) : 0;
        if (size < BaseHeaderSize || base[TypeAt] < FirstType || base[TypeAt] > EndOfArchive)
            return RarChainStops(offset, offset + static_cast<std::int64_t>(BaseHeaderSize), read,
                                 output.Size(), TFormatEnd::Broken("block header", bkOnePlace));
        const std::vector<std::uint8_t> header = BytesAt(output, offset, size);
        if (header.size() != size ||
            (HasCrc(header[TypeAt]) &&
             (Crc32Of(std::span(header).subspan(TypeAt)) & 0xFFFF) != LittleEndian16(header)))
            return RarChainStops(offset, offset + static_cast<std::int64_t>(size), read,
                                 output.Size(), TFormatEnd::Broken("header CRC", bkCheckValue));
        const std::optional<std::uint64_t> data = DataSize(header);
        // Without this bound a huge packed size could turn negative in the cast below and send the
        // walk backwards.
        if (!data || *data > static_cast<std::uint64_t>(output.Size()))
            return unsettled;
        // The size is at least 7 here, so each pass moves forward: a 32-byte header at 7 with 100
        // bytes of data leads to 139.
        offset += static_cast<std::int64_t>(size + *data);
        if (header[TypeAt] == EndOfArchive)
            return TFormatEnd::Ends(offset);
        if (header[TypeAt] == MainHeader &&
            (LittleEndian16(header, FlagsAt) & EncryptedHeaders) != 0)
            return unsettled;
    }
}

} // namespace cofferly
