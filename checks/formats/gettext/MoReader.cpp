#include "MoReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 28;
constexpr std::size_t SystemDependentHeaderSize = 48;
// The largest catalog read whole; larger ones are left unjudged, with their end open.
constexpr std::int64_t MaxCatalogSize = 32 * 1024 * 1024;
constexpr std::uint32_t LastSegment = 0xFFFFFFFF;
// More segments to one system-dependent string than any catalog holds.
constexpr std::size_t MaxSegments = 256;

// The catalog held whole, read in its byte order, with the furthest end seen so far.
class TCatalog {
public:
    TCatalog(std::vector<std::uint8_t> bytes, bool big) : bytes_(std::move(bytes)), big_(big) {}

    std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t End() const { return end_; }

    std::uint32_t Word(std::int64_t at) const {
        const auto span = std::span(bytes_).subspan(static_cast<std::size_t>(at));
        return big_ ? BigEndian32(span) : LittleEndian32(span);
    }
    // Whether size bytes at offset lie in the catalog; they count towards its end.
    bool Holds(std::int64_t offset, std::int64_t size) {
        if (offset < 0 || size < 0 || offset > Size() || size > Size() - offset)
            return false;
        end_ = std::max(end_, offset + size);
        return true;
    }
    // The string of length bytes at offset, with its NUL behind it; nothing where it lies outside
    // or lacks the NUL.
    std::optional<std::span<const std::uint8_t>> String(std::int64_t length, std::int64_t offset) {
        if (!Holds(offset, length + 1) || bytes_[static_cast<std::size_t>(offset + length)] != 0)
            return std::nullopt;
        return std::span(bytes_).subspan(static_cast<std::size_t>(offset),
                                         static_cast<std::size_t>(length));
    }

private:
    std::vector<std::uint8_t> bytes_;
    bool big_;
    std::int64_t end_ = 0;
};

// gettext's hash of a string, which places it in the hash table.
std::uint32_t HashString(std::span<const std::uint8_t> text) {
    std::uint32_t value = 0;
    for (const std::uint8_t c : text) {
        value = (value << 4) + c;
        const std::uint32_t high = value & 0xF0000000;
        if (high != 0)
            value ^= (high >> 24) ^ high;
    }
    return value;
}

// The hash table, and the probes left to look into it: lookups of the strings a catalog holds
// take a probe or two each, so a table that takes many more is left unjudged.
struct THashTable {
    std::int64_t At = 0;
    std::uint32_t Size = 0;
    std::int64_t ProbesLeft = 0;
};

// Whether the hash table leads to string index where gettext looks for its original, the text
// before its first NUL (a plural form follows it).
bool HashFinds(const TCatalog& catalog, THashTable& table, std::span<const std::uint8_t> text,
               std::uint32_t index) {
    const std::uint32_t hash = HashString(text.first(
        static_cast<std::size_t>(std::find(text.begin(), text.end(), 0) - text.begin())));
    const std::uint32_t size = table.Size;
    std::uint32_t slot = hash % size;
    const std::uint32_t step = size > 2 ? 1 + hash % (size - 2) : 1;
    for (std::uint32_t probe = 0; probe < size; ++probe) {
        if (table.ProbesLeft-- <= 0)
            return true;
        const std::uint32_t entry = catalog.Word(table.At + std::int64_t{slot} * 4);
        if (entry == 0)
            return false;
        if (entry == index + 1)
            return true;
        slot = (slot + step) % size;
    }
    return false;
}

struct TLayout {
    std::uint32_t Strings = 0;
    std::int64_t Originals = 0;
    std::int64_t Translations = 0;
    std::uint32_t HashSize = 0;
    std::int64_t HashTable = 0;
    std::uint32_t Segments = 0;
    std::int64_t SegmentTable = 0;
    std::uint32_t DependentStrings = 0;
    std::int64_t DependentOriginals = 0;
    std::int64_t DependentTranslations = 0;
};

std::optional<TFormatEnd> CheckStrings(TCatalog& catalog, const TLayout& layout) {
    THashTable hashes{.At = layout.HashTable,
                      .Size = layout.HashSize,
                      .ProbesLeft = 4 * (std::int64_t{layout.Strings} + layout.HashSize)};
    for (const std::int64_t table : {layout.Originals, layout.Translations}) {
        if (!catalog.Holds(table, std::int64_t{layout.Strings} * 8))
            return TFormatEnd::Broken("string table", bkOnePlace);
        for (std::uint32_t i = 0; i < layout.Strings; ++i) {
            const std::int64_t entry = table + std::int64_t{i} * 8;
            const auto text = catalog.String(catalog.Word(entry), catalog.Word(entry + 4));
            if (!text)
                return TFormatEnd::Broken("string", bkOnePlace);
            if (table == layout.Originals && layout.HashSize != 0 &&
                !HashFinds(catalog, hashes, *text, i))
                return TFormatEnd::Broken("hash table", bkCheckValue);
        }
    }
    return std::nullopt;
}

// The system-dependent strings: the names of their segments (with their NULs counted in their
// lengths), and for each string a list of pairs (size, segment number) that the last segment
// number ends, with the offset of its static parts before it.
std::optional<TFormatEnd> CheckDependentStrings(TCatalog& catalog, const TLayout& layout) {
    if (!catalog.Holds(layout.SegmentTable, std::int64_t{layout.Segments} * 8))
        return TFormatEnd::Broken("segment table", bkOnePlace);
    for (std::uint32_t i = 0; i < layout.Segments; ++i) {
        const std::int64_t entry = layout.SegmentTable + std::int64_t{i} * 8;
        if (!catalog.Holds(catalog.Word(entry + 4), catalog.Word(entry)))
            return TFormatEnd::Broken("segment", bkOnePlace);
    }
    for (const std::int64_t table : {layout.DependentOriginals, layout.DependentTranslations}) {
        if (!catalog.Holds(table, std::int64_t{layout.DependentStrings} * 4))
            return TFormatEnd::Broken("string table", bkOnePlace);
        for (std::uint32_t i = 0; i < layout.DependentStrings; ++i) {
            std::int64_t at = catalog.Word(table + std::int64_t{i} * 4);
            if (!catalog.Holds(at, 4))
                return TFormatEnd::Broken("string", bkOnePlace);
            const std::int64_t text = catalog.Word(at);
            std::int64_t length = 0;
            std::size_t count = 0;
            for (at += 4;; at += 8, ++count) {
                if (count == MaxSegments || !catalog.Holds(at, 8))
                    return TFormatEnd::Broken("string segments", bkOnePlace);
                length += catalog.Word(at);
                const std::uint32_t segment = catalog.Word(at + 4);
                if (segment == LastSegment)
                    break;
                if (segment >= layout.Segments)
                    return TFormatEnd::Broken("string segments", bkOnePlace);
            }
            if (!catalog.Holds(text, length))
                return TFormatEnd::Broken("string", bkOnePlace);
        }
    }
    return std::nullopt;
}

std::optional<TFormatEnd> CheckHashTable(TCatalog& catalog, const TLayout& layout) {
    if (layout.HashSize == 0)
        return std::nullopt;
    if (!catalog.Holds(layout.HashTable, std::int64_t{layout.HashSize} * 4))
        return TFormatEnd::Broken("hash table", bkOnePlace);
    const std::uint64_t strings = std::uint64_t{layout.Strings} + layout.DependentStrings;
    for (std::uint32_t i = 0; i < layout.HashSize; ++i)
        if (catalog.Word(layout.HashTable + std::int64_t{i} * 4) > strings)
            return TFormatEnd::Broken("hash entry", bkOnePlace);
    return std::nullopt;
}

} // namespace

TFormatEnd TMoReader::Read(TFinishedOutput& output, const TFormatRead&) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, HeaderSize);
    const bool big = HoldsMagic(MoBigMagic, head);
    if (!big && !HoldsMagic(MoLittleMagic, head))
        return TFormatEnd::Other();
    if (output.Size() > MaxCatalogSize || head.size() < HeaderSize)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    TCatalog catalog(BytesAt(output, 0, static_cast<std::size_t>(output.Size())), big);
    const std::uint32_t revision = catalog.Word(4);
    if (revision >> 16 > 1)
        return TFormatEnd::Broken("revision", bkOnePlace);
    TLayout layout{.Strings = catalog.Word(8),
                   .Originals = catalog.Word(12),
                   .Translations = catalog.Word(16),
                   .HashSize = catalog.Word(20),
                   .HashTable = catalog.Word(24)};
    catalog.Holds(0, HeaderSize);
    if ((revision & 0xFFFF) != 0) {
        if (!catalog.Holds(0, SystemDependentHeaderSize))
            return TFormatEnd::Broken("header", bkOnePlace);
        layout.Segments = catalog.Word(28);
        layout.SegmentTable = catalog.Word(32);
        layout.DependentStrings = catalog.Word(36);
        layout.DependentOriginals = catalog.Word(40);
        layout.DependentTranslations = catalog.Word(44);
    }
    if (auto broken = CheckHashTable(catalog, layout))
        return *broken;
    if (auto broken = CheckStrings(catalog, layout))
        return *broken;
    if (layout.DependentStrings != 0 || layout.Segments != 0)
        if (auto broken = CheckDependentStrings(catalog, layout))
            return *broken;
    return TFormatEnd::Ends(catalog.End());
}

} // namespace cofferly
