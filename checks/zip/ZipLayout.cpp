#include "ZipLayout.h"

#include "ZipFormat.h"
#include "checks/ByteOrder.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {
namespace {

struct TDirectoryFields {
    std::int64_t End = 0;
    std::uint64_t Entries = 0;
    std::uint64_t Size = 0;
    std::uint64_t Offset = 0;
    bool Counted64 = false;
};

TDirectoryFields PlainFields(std::span<const std::uint8_t> record, std::int64_t offset) {
    return {offset, LittleEndian16(record, EndRecord::Entries),
            LittleEndian32(record, EndRecord::DirectorySize),
            LittleEndian32(record, EndRecord::DirectoryOffset), false};
}

TDirectoryFields Zip64Fields(std::span<const std::uint8_t> record, std::int64_t offset) {
    return {offset, LittleEndian64(record, Zip64EndRecord::Entries),
            LittleEndian64(record, Zip64EndRecord::DirectorySize),
            LittleEndian64(record, Zip64EndRecord::DirectoryOffset), true};
}

// The ZIP64 end record is looked for right before its locator, where Python's zipfile expects
// it, and else where the locator points. Without one the plain record's fields count, as they do
// for Python.
std::optional<TDirectoryFields> Zip64FieldsBefore(TFinishedOutput& output, const TOutputTail& tail,
                                                  std::int64_t locator) {
    const auto adjacent = locator - static_cast<std::int64_t>(Zip64EndRecord::Size);
    if (adjacent < 0)
        return std::nullopt;
    if (adjacent >= tail.Offset && HoldsBytes(tail.From(adjacent), 0, Zip64EndRecord::Signature))
        return Zip64Fields(tail.From(adjacent), adjacent);
    const std::uint64_t pointed = LittleEndian64(tail.From(locator), Zip64Locator::RecordOffset);
    std::array<std::uint8_t, Zip64EndRecord::Size> record{};
    if (pointed > static_cast<std::uint64_t>(adjacent) ||
        output.ReadAt(static_cast<std::int64_t>(pointed), record) != record.size() ||
        !HoldsBytes(record, 0, Zip64EndRecord::Signature))
        return std::nullopt;
    return Zip64Fields(record, static_cast<std::int64_t>(pointed));
}

TDirectoryFields DirectoryFields(TFinishedOutput& output, const TOutputTail& tail,
                                 std::int64_t offset) {
    const auto locator = offset - static_cast<std::int64_t>(Zip64Locator::Size);
    if (locator >= tail.Offset && HoldsBytes(tail.From(locator), 0, Zip64Locator::Signature))
        if (const auto fields = Zip64FieldsBefore(output, tail, locator))
            return *fields;
    return PlainFields(tail.From(offset), offset);
}

} // namespace

std::optional<TZipLayout> LayoutAt(TFinishedOutput& output, const TOutputTail& tail,
                                   std::int64_t offset) {
    const std::span<const std::uint8_t> record = tail.From(offset);
    if (record.size() < EndRecord::Size || !HoldsBytes(record, 0, EndRecord::Signature))
        return std::nullopt;
    const TDirectoryFields fields = DirectoryFields(output, tail, offset);
    const auto end = static_cast<std::uint64_t>(fields.End);
    // The directory and the archive's start must both lie inside the output.
    if (fields.Size > end || fields.Offset > end - fields.Size)
        return std::nullopt;
    TZipLayout layout;
    layout.Record = offset;
    layout.DeclaredEnd =
        offset + static_cast<std::int64_t>(EndRecord::Size) +
        static_cast<std::int64_t>(LittleEndian16(record, EndRecord::CommentLength));
    layout.DirectoryEnd = fields.End;
    layout.DirectoryStart = fields.End - static_cast<std::int64_t>(fields.Size);
    layout.Shift = layout.DirectoryStart - static_cast<std::int64_t>(fields.Offset);
    layout.Entries = fields.Entries;
    layout.EntriesCounted64 = fields.Counted64;
    return layout;
}

} // namespace cofferly
