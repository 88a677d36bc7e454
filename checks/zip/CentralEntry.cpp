#include "CentralEntry.h"

#include "ZipFormat.h"
#include "checks/ByteOrder.h"

namespace cofferly {
namespace {

constexpr std::uint16_t Zip64ExtraId = 0x0001;
constexpr std::size_t ExtraFieldHead = 4; // id and length, 2 bytes each

// The data of the ZIP64 extra field, or an empty span. Fields are walked as long as a whole one
// follows; what is left that cannot be one (padding some writers add) is passed over, as Python's
// zipfile and unzip do.
std::span<const std::uint8_t> Zip64Data(std::span<const std::uint8_t> extra) {
    while (extra.size() >= ExtraFieldHead) {
        const std::uint16_t id = LittleEndian16(extra);
        const std::size_t length = LittleEndian16(extra, 2);
        if (length > extra.size() - ExtraFieldHead)
            break;
        if (id == Zip64ExtraId)
            return extra.subspan(ExtraFieldHead, length);
        extra = extra.subspan(ExtraFieldHead + length);
    }
    return {};
}

// The ZIP64 data holds, in this order, an 8-byte value for each of the original size, the
// compressed size and the local header's offset that the header marks with all ones.
bool TakeZip64Values(std::span<const std::uint8_t> data, TCentralEntry& entry) {
    std::size_t at = 0;
    for (std::uint64_t* value : {&entry.OriginalSize, &entry.CompressedSize, &entry.LocalOffset}) {
        if (*value != Zip64Marker)
            continue;
        if (data.size() - at < 8)
            return false;
        *value = LittleEndian64(data, at);
        at += 8;
    }
    return true;
}

} // namespace

bool ReadCentralEntry(std::span<const std::uint8_t> header, TCentralEntry& entry) {
    const std::size_t nameLength = LittleEndian16(header, CentralHeader::NameLength);
    const std::size_t extraLength = LittleEndian16(header, CentralHeader::ExtraLength);
    entry.Flags = LittleEndian16(header, CentralHeader::Flags);
    entry.Method = LittleEndian16(header, CentralHeader::Method);
    entry.Crc = LittleEndian32(header, CentralHeader::Crc);
    entry.CompressedSize = LittleEndian32(header, CentralHeader::CompressedSize);
    entry.OriginalSize = LittleEndian32(header, CentralHeader::OriginalSize);
    entry.LocalOffset = LittleEndian32(header, CentralHeader::LocalOffset);
    entry.Name = header.subspan(CentralHeader::Size, nameLength);
    const bool marked = entry.CompressedSize == Zip64Marker || entry.OriginalSize == Zip64Marker ||
                        entry.LocalOffset == Zip64Marker;
    return !marked ||
           TakeZip64Values(Zip64Data(header.subspan(CentralHeader::Size + nameLength, extraLength)),
                           entry);
}

} // namespace cofferly
