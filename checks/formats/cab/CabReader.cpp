#include "CabReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>
#include <optional>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 36;
constexpr std::size_t ReserveSizesSize = 4;
constexpr std::int64_t ReserveSizesLength = ReserveSizesSize;
constexpr std::uint16_t PreviousCabinet = 0x0001;
constexpr std::uint16_t NextCabinet = 0x0002;
constexpr std::uint16_t ReservePresent = 0x0004;
constexpr std::int64_t FolderSize = 8;
constexpr std::int64_t BlockHeaderSize = 8;
constexpr std::int64_t FileEntrySize = 16;
// cabextract's limits: a block decodes to at most 32 KiB, and takes at most 6 KiB more.
constexpr std::uint16_t LargestDecodedBlock = 32768;
constexpr std::uint16_t LargestBlock = LargestDecodedBlock + 6144;
// Names of files and cabinets are at most this long, their NUL included.
constexpr int LongestName = 257;
// A file entry's folder index of this or more means a folder continued from or to another cabinet.
constexpr std::uint16_t ContinuedFolder = 0xFFFD;

struct THeader {
    std::int64_t Size = 0;
    std::int64_t FilesAt = 0;
    std::uint16_t Folders = 0;
    std::uint16_t Files = 0;
    std::int64_t FolderReserve = 0;
    std::int64_t BlockReserve = 0;
    std::int64_t FoldersAt = 0;
};

// Skips a NUL-terminated name; false when none ends within LongestName bytes.
bool SkipName(TOutputCursor& cursor) {
    for (int i = 0; i < LongestName; ++i) {
        const int byte = cursor.Next();
        if (byte <= 0)
            return byte == 0;
    }
    return false;
}

std::optional<THeader> ParseHeader(TFinishedOutput& output) {
    const std::vector<std::uint8_t> bytes = BytesAt(output, 0, HeaderSize + ReserveSizesSize);
    if (bytes.size() < HeaderSize)
        return std::nullopt;
    THeader header{.Size = LittleEndian32(bytes, 8),
                   .FilesAt = LittleEndian32(bytes, 16),
                   .Folders = LittleEndian16(bytes, 26),
                   .Files = LittleEndian16(bytes, 28)};
    const std::uint16_t flags = LittleEndian16(bytes, 30);
    std::int64_t at = HeaderSize;
    if ((flags & ReservePresent) != 0) {
        if (bytes.size() < HeaderSize + ReserveSizesSize)
            return std::nullopt;
        header.FolderReserve = bytes[38];
        header.BlockReserve = bytes[39];
        at += ReserveSizesLength + LittleEndian16(bytes, 36);
    }
    TOutputCursor cursor(output, at);
    const int names =
        ((flags & PreviousCabinet) != 0 ? 2 : 0) + ((flags & NextCabinet) != 0 ? 2 : 0);
    for (int i = 0; i < names; ++i)
        if (!SkipName(cursor))
            return std::nullopt;
    header.FoldersAt = cursor.Offset();
    return header;
}

// The checksum cabinets hold for a data block: its bytes as little-endian words XORed together,
// the last one to three taken most significant first, then the block's two sizes.
std::uint32_t BlockChecksum(std::span<const std::uint8_t> data,
                            std::span<const std::uint8_t> sizes) {
    const auto fold = [](std::span<const std::uint8_t> bytes, std::uint32_t sum) {
        for (; bytes.size() >= 4; bytes = bytes.subspan(4))
            sum ^= LittleEndian32(bytes);
        std::uint32_t rest = 0;
        for (const std::uint8_t byte : bytes)
            rest = rest << 8 | byte;
        return sum ^ rest;
    };
    return fold(sizes, fold(data, 0));
}

// Walks a folder's blocks; a broken verdict, or nothing. blocksLeft bounds the blocks of all
// folders together, as blocks of different folders may not overlap.
std::optional<TFormatEnd> WalkFolder(TFinishedOutput& output, const THeader& header,
                                     std::span<const std::uint8_t> folder, std::int64_t& blocksLeft,
                                     std::int64_t& budget) {
    std::int64_t at = LittleEndian32(folder, 0);
    const std::uint16_t blocks = LittleEndian16(folder, 4);
    for (std::uint16_t i = 0; i < blocks; ++i) {
        if (--blocksLeft < 0)
            return TFormatEnd::Broken("data block offset", bkOnePlace);
        const std::vector<std::uint8_t> block = BytesAt(output, at, BlockHeaderSize);
        if (block.size() < BlockHeaderSize)
            return TFormatEnd::Broken("data block offset", bkOnePlace);
        const std::uint32_t checksum = LittleEndian32(block, 0);
        const std::uint16_t size = LittleEndian16(block, 4);
        const std::int64_t dataAt = at + BlockHeaderSize + header.BlockReserve;
        if (size > LargestBlock || LittleEndian16(block, 6) > LargestDecodedBlock ||
            dataAt + size > header.Size)
            return TFormatEnd::Broken("data block size", bkOnePlace);
        if (checksum != 0 && budget > 0) {
            const auto sizes = std::span(block).subspan(4);
            if (BlockChecksum(BytesAt(output, dataAt, size), sizes) != checksum)
                return TFormatEnd::Broken("data block checksum", bkCheckValue);
            budget -= size;
        }
        at = dataAt + size;
    }
    return std::nullopt;
}

// Whether every file entry lies within the cabinet and names one of its folders.
bool FilesHold(TFinishedOutput& output, const THeader& header) {
    TOutputCursor cursor(output, header.FilesAt);
    std::array<std::uint8_t, FileEntrySize> entry{};
    for (std::uint16_t i = 0; i < header.Files; ++i) {
        if (!cursor.ReadInto(entry) || !SkipName(cursor) || cursor.Offset() > header.Size)
            return false;
        const std::uint16_t folder = LittleEndian16(entry, 8);
        if (folder >= header.Folders && folder < ContinuedFolder)
            return false;
    }
    return true;
}

} // namespace

TFormatEnd TCabReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!HoldsMagic(CabMagic, BytesAt(output, 0, CabMagic[0].Bytes.size())))
        return TFormatEnd::Other();
    const std::optional<THeader> header = ParseHeader(output);
    if (!header)
        return TFormatEnd::Broken("header", bkOnePlace);
    const std::int64_t folderSize = FolderSize + header->FolderReserve;
    if (header->Size > output.Size() ||
        header->FoldersAt + header->Folders * folderSize > header->Size ||
        header->FilesAt + header->Files * FileEntrySize > header->Size)
        return TFormatEnd::Broken("cabinet size", bkOnePlace);
    if (header->Folders == 0 || header->Files == 0)
        return TFormatEnd::Broken("folder or file count", bkOnePlace);
    std::int64_t blocksLeft = header->Size / BlockHeaderSize;
    std::int64_t budget = DecodeLimit(read);
    for (std::uint16_t i = 0; i < header->Folders; ++i) {
        const std::vector<std::uint8_t> folder = BytesAt(output, header->FoldersAt + i * folderSize,
                                                         static_cast<std::size_t>(folderSize));
        if (const auto broken = WalkFolder(output, *header, folder, blocksLeft, budget))
            return *broken;
    }
    if (!FilesHold(output, *header))
        return TFormatEnd::Broken("file entry", bkOnePlace);
    return TFormatEnd::Ends(header->Size);
}

} // namespace cofferly
