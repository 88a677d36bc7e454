/*
 * Finds where an entry's data starts by holding its local header against the central entry.
 * DataStart checks the ranges, reads the header's fixed part and name into a shared buffer, has
 * AgreesWith compare that buffer, then adds the extra field's length. A misfit at any step gives
 * nothing instead of an offset.
 */
#include "LocalHeaders.h"

#include "ZipFormat.h"
#include "checks/ByteOrder.h"
#include "checks/Magic.h"

#include <algorithm>

namespace cofferly {

TLocalHeaders::TLocalHeaders(TFinishedOutput& output, const TZipLayout& layout)
    : output_(output), layout_(layout) {}

std::optional<std::int64_t> TLocalHeaders::DataStart(const TCentralEntry& entry) {
    const auto directoryStart = static_cast<std::uint64_t>(layout_.DirectoryStart);
    const auto shift = static_cast<std::uint64_t>(layout_.Shift);
    const std::size_t length = LocalHeader::Size + entry.Name.size();
    // Subtracting from the directory's start keeps a huge 64-bit offset from wrapping round in a
    // sum and passing.
    if (entry.LocalOffset > directoryStart - shift ||
        directoryStart - shift - entry.LocalOffset < length)
        return std::nullopt;
    const auto offset = static_cast<std::int64_t>(entry.LocalOffset + shift);
    header_.resize(length);
    if (output_.ReadAt(offset, header_) != length ||
        !HoldsBytes(header_, 0, LocalHeader::Signature) || !AgreesWith(entry))
        return std::nullopt;
    // The extra field's length is the local header's own, as it may differ from the central one:
    // offset 100, no shift, 30 + 5 bytes of header and name and 9 of extra field give 144.
    const std::uint64_t dataStart =
        entry.LocalOffset + shift + length + LittleEndian16(header_, LocalHeader::ExtraLength);
    if (dataStart > directoryStart || directoryStart - dataStart < entry.CompressedSize)
        return std::nullopt;
    return static_cast<std::int64_t>(dataStart);
}

bool TLocalHeaders::AgreesWith(const TCentralEntry& entry) const {
    const auto sizeAgrees = [](std::uint64_t local, std::uint64_t central) {
        return local == Zip64Marker || local == central;
    };
    if (LittleEndian16(header_, LocalHeader::NameLength) != entry.Name.size() ||
        !std::equal(entry.Name.begin(), entry.Name.end(), header_.begin() + LocalHeader::Size) ||
        LittleEndian16(header_, LocalHeader::Method) != entry.Method)
        return false;
    if (((LittleEndian16(header_, LocalHeader::Flags) | entry.Flags) & DataDescriptorFlag) != 0)
        return true;
    return LittleEndian32(header_, LocalHeader::Crc) == entry.Crc &&
           sizeAgrees(LittleEndian32(header_, LocalHeader::CompressedSize), entry.CompressedSize) &&
           sizeAgrees(LittleEndian32(header_, LocalHeader::OriginalSize), entry.OriginalSize);
}

} // namespace cofferly
