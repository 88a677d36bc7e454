#include "EndRecord.h"

#include <algorithm>
#include <array>
#include <span>

namespace cofferly {
namespace {

// End of central directory: signature, disk numbers and entry counts, then the central
// directory's size (4 bytes at 12) and offset (4 bytes at 16), then the comment length.
constexpr std::size_t CentralSizeAt = 12;
constexpr std::size_t CentralOffsetAt = 16;
// ZIP64 end locator: signature, disk, the ZIP64 end record's offset (8 bytes at 8), disks.
constexpr std::size_t LocatorSize = 20;
constexpr std::size_t Zip64RecordAt = 8;
constexpr std::array<std::uint8_t, 4> LocatorSignature = {'P', 'K', 6, 7};
// ZIP64 end record: signature, the size of what follows this field (8 bytes at 4), versions,
// disks and counts, the central directory's size (8 bytes at 40) and offset (8 bytes at 48).
constexpr std::size_t Zip64RecordSize = 56;
constexpr std::size_t Zip64LengthAt = 4;
constexpr std::uint64_t Zip64LeadSize = 12;
constexpr std::size_t Zip64CentralSizeAt = 40;
constexpr std::size_t Zip64CentralOffsetAt = 48;
constexpr std::array<std::uint8_t, 4> Zip64RecordSignature = {'P', 'K', 6, 6};

template <std::size_t Size> using TRaw = std::array<std::uint8_t, Size>;

template <std::size_t Size>
bool ReadWhole(TFinishedOutput& output, std::int64_t offset, TRaw<Size>& into) {
    return offset >= 0 && output.ReadAt(offset, into) == Size;
}

template <std::size_t Size>
std::uint64_t Field(const TRaw<Size>& bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = value << 8 | bytes[at + i];
    return value;
}

template <std::size_t Size> bool Signed(const TRaw<Size>& bytes, const TRaw<4>& signature) {
    return std::equal(signature.begin(), signature.end(), bytes.begin());
}

// The central directory of centralSize bytes at centralOffset ends exactly at offset.
bool CentralEndsAt(std::uint64_t centralOffset, std::uint64_t centralSize, std::uint64_t offset) {
    return centralOffset <= offset && offset - centralOffset == centralSize;
}

bool Zip64RecordInPlace(TFinishedOutput& output, const TRaw<LocatorSize>& locator,
                        std::int64_t locatorOffset) {
    const std::uint64_t recordOffset = Field(locator, Zip64RecordAt, 8);
    const auto locatorAt = static_cast<std::uint64_t>(locatorOffset);
    TRaw<Zip64RecordSize> record{};
    if (recordOffset > locatorAt || locatorAt - recordOffset < Zip64RecordSize ||
        !ReadWhole(output, static_cast<std::int64_t>(recordOffset), record) ||
        !Signed(record, Zip64RecordSignature))
        return false;
    return Field(record, Zip64LengthAt, 8) + Zip64LeadSize == locatorAt - recordOffset &&
           CentralEndsAt(Field(record, Zip64CentralOffsetAt, 8),
                         Field(record, Zip64CentralSizeAt, 8), recordOffset);
}

} // namespace

bool EndRecordInPlace(TFinishedOutput& output, std::int64_t offset) {
    TRaw<EndRecordSize> record{};
    if (!ReadWhole(output, offset, record))
        return false;
    const auto locatorOffset = offset - static_cast<std::int64_t>(LocatorSize);
    TRaw<LocatorSize> locator{};
    if (ReadWhole(output, locatorOffset, locator) && Signed(locator, LocatorSignature) &&
        Zip64RecordInPlace(output, locator, locatorOffset))
        return true;
    return CentralEndsAt(Field(record, CentralOffsetAt, 4), Field(record, CentralSizeAt, 4),
                         static_cast<std::uint64_t>(offset));
}

} // namespace cofferly
