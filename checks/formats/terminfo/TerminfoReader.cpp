/*
 * Finds where a compiled terminfo entry ends by walking its tables in file order. One cursor moves
 * through the block read from the output's start, and each table step checks that its bytes fit
 * before it inspects them. The first break is kept and makes every later size check fail, so the
 * steps can run on and the failure be asked for once. The extended section is walked on a copy, so
 * the base entry's end and flaws survive a failure there.
 */
#include "TerminfoReader.h"

#include "checks/ByteOrder.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace cofferly {
namespace {

// The largest entry the terminal library reads.
constexpr std::size_t MaxEntrySize = 32768;
constexpr std::size_t HeaderSize = 12;
constexpr std::size_t ExtendedHeaderSize = 10;
constexpr std::int32_t Cancelled = -2;

using TBytes = std::span<const std::uint8_t>;

// Walks the tables front to back, and keeps the first break it finds.
class TEntryWalk {
public:
    // entry must hold at least HeaderSize bytes and outlive the walk and its copies, which only
    // view it. The subtraction in Fits relies on at_ never passing the entry's end.
    TEntryWalk(TBytes entry, std::size_t numberWidth) : entry_(entry), numberWidth_(numberWidth) {}

    std::size_t At() const { return at_; }
    std::optional<TFormatEnd> Failure() const { return failure_; }
    const TFlawSpread& Flaws() const { return flaws_; }

    // The count at offset, read as the library reads it: signed, and negative is broken.
    std::size_t Count(std::size_t offset, std::string_view reason) {
        const auto value = static_cast<std::int16_t>(LittleEndian16(entry_, offset));
        // 0xFFFF reads as -1: the walk fails and the count becomes 0, so no huge size is built
        // from it.
        if (value < 0)
            Fail(reason);
        return value < 0 ? 0 : static_cast<std::size_t>(value);
    }
    bool Fits(std::size_t size) {
        if (Failed() || entry_.size() - at_ < size)
            return Fail("counts past the output");
        return true;
    }
    void Names(std::size_t size) {
        if (!Fits(size))
            return;
        const TBytes names = entry_.subspan(at_, size);
        if (size == 0 || names.back() != 0 ||
            !std::all_of(names.begin(), names.end() - 1,
                         [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; }))
            Fail("names");
        at_ += size;
    }
    void Booleans(std::size_t count) {
        if (!Fits(count))
            return;
        const TBytes values = entry_.subspan(at_, count);
        if (!std::all_of(values.begin(), values.end(), [](std::uint8_t b) { return b <= 1; }))
            Fail("booleans");
        at_ += count;
        // The numbers start on an even offset: 15 bytes of names and 20 booleans end at 12 + 15 +
        // 20 = 47, so the byte at 47 is padding and the numbers begin at 48.
        if (at_ % 2 != 0 && Fits(1)) {
            if (entry_[at_] != 0)
                flaws_.Note(static_cast<std::int64_t>(at_), "pad byte");
            ++at_;
        }
    }
    void Numbers(std::size_t count) {
        if (!Fits(count * numberWidth_))
            return;
        for (std::size_t i = 0; i < count; ++i, at_ += numberWidth_) {
            const std::int32_t value = numberWidth_ == 2
                                           ? static_cast<std::int16_t>(LittleEndian16(entry_, at_))
                                           : static_cast<std::int32_t>(LittleEndian32(entry_, at_));
            if (value < Cancelled)
                Fail("numbers");
        }
    }
    // count offsets, each absent, cancelled or into the table that follows them.
    std::vector<std::int16_t> Offsets(std::size_t count) {
        // Stays empty when the offsets do not fit, so a caller must not assume count elements.
        std::vector<std::int16_t> offsets;
        if (!Fits(count * 2))
            return offsets;
        for (std::size_t i = 0; i < count; ++i, at_ += 2)
            offsets.push_back(static_cast<std::int16_t>(LittleEndian16(entry_, at_)));
        return offsets;
    }
    // The strings that the offsets point to, from base on in the string table of size bytes at
    // the walk's place, each of which must end in it; a name must be printable too. Gives where
    // the last string ends; the walk stays before the table.
    std::size_t Strings(std::span<const std::int16_t> offsets, std::size_t size,
                        std::size_t base = 0, bool names = false) {
        if (!Fits(size))
            return 0;
        const TBytes table = entry_.subspan(at_, size);
        std::size_t end = 0;
        for (const std::int16_t offset : offsets) {
            // An absent or cancelled value has no string to check, but a name must exist, so a
            // negative name offset goes on to the failure below.
            if (offset < 0 && !names && offset >= Cancelled)
                continue;
            // The clamps here and in the search only keep the iterator inside the table; offset
            // and start themselves are tested after it.
            const std::size_t start = base + static_cast<std::size_t>(std::max<int>(offset, 0));
            const auto nul = std::find(
                table.begin() + static_cast<std::ptrdiff_t>(std::min(start, size)), table.end(), 0);
            if (offset < 0 || start >= size || nul == table.end())
                return Fail("string offsets"), 0;
            if (names && !std::all_of(table.begin() + static_cast<std::ptrdiff_t>(start), nul,
                                      [](std::uint8_t c) { return c > 0x20 && c < 0x7F; }))
                return Fail("extended names"), 0;
            // In a table of ab, NUL, cd, NUL, offsets 0 and 3 are string starts and move end to 3
            // and then 6; offset 4 points into cd and is noted.
            if (start > 0 && table[start - 1] != 0)
                flaws_.Note(static_cast<std::int64_t>(at_ + start), "string start");
            end = std::max(end, static_cast<std::size_t>(nul - table.begin()) + 1);
        }
        return end;
    }
    void Skip(std::size_t size) {
        if (Fits(size))
            at_ += size;
    }
    void SkipPad() {
        if (at_ % 2 != 0)
            Skip(1);
    }
    void NoteFlaw(std::string_view reason) { flaws_.Note(static_cast<std::int64_t>(at_), reason); }
    bool Failed() const { return failure_.has_value(); }

private:
    bool Fail(std::string_view reason) {
        if (!failure_)
            failure_ = TFormatEnd::Broken(reason, bkOnePlace);
        return false;
    }

    TBytes entry_;
    std::size_t numberWidth_;
    std::size_t at_ = HeaderSize;
    std::optional<TFormatEnd> failure_;
    TFlawSpread flaws_;
};

void WalkBase(TEntryWalk& walk) {
    const std::size_t names = walk.Count(2, "header counts");
    const std::size_t booleans = walk.Count(4, "header counts");
    const std::size_t numbers = walk.Count(6, "header counts");
    const std::size_t strings = walk.Count(8, "header counts");
    const std::size_t tableSize = walk.Count(10, "header counts");
    walk.Names(names);
    walk.Booleans(booleans);
    walk.Numbers(numbers);
    const std::vector<std::int16_t> offsets = walk.Offsets(strings);
    walk.Strings(offsets, tableSize);
    walk.Skip(tableSize);
}

// The extended section from the walk's place: its header, its tables, and the names of its
// capabilities after their values in its string table.
void WalkExtended(TEntryWalk& walk) {
    // The base's tables before its strings end on an even offset, so only an odd string table size
    // leaves a byte to skip here.
    walk.SkipPad();
    const std::size_t at = walk.At();
    if (!walk.Fits(ExtendedHeaderSize))
        return;
    const std::size_t booleans = walk.Count(at, "extended counts");
    const std::size_t numbers = walk.Count(at + 2, "extended counts");
    const std::size_t strings = walk.Count(at + 4, "extended counts");
    const std::size_t items = walk.Count(at + 6, "extended counts");
    const std::size_t tableSize = walk.Count(at + 8, "extended counts");
    walk.Skip(ExtendedHeaderSize);
    walk.Booleans(booleans);
    walk.Numbers(numbers);
    // One value offset per string, then one name offset per capability: 1 boolean, 1 number and 2
    // strings give 2 + 4 = 6 offsets.
    const std::vector<std::int16_t> offsets = walk.Offsets(strings + booleans + numbers + strings);
    const auto values = std::span(offsets).first(std::min(strings, offsets.size()));
    const auto present = static_cast<std::size_t>(
        std::count_if(values.begin(), values.end(), [](std::int16_t o) { return o >= 0; }));
    // Absent and cancelled values are not counted: with those 6 offsets and one string absent,
    // items is expected to be 5. A failed walk may have no offsets to compare.
    if (!walk.Failed() && present + booleans + numbers + strings != items)
        walk.NoteFlaw("extended string count");
    // Name offsets count from the end of the last value, not from the table's start, so the values
    // must be walked first.
    const std::size_t namesBase = walk.Strings(values, tableSize);
    walk.Strings(std::span(offsets).subspan(values.size()), tableSize, namesBase, true);
    walk.Skip(tableSize);
}

} // namespace

TFormatEnd TTerminfoReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    // Reading stops at MaxEntrySize, so an entry whose tables run past that fails as if the output
    // ended there.
    const std::vector<std::uint8_t> head = BytesAt(output, 0, MaxEntrySize);
    const bool wide = HoldsMagic(Terminfo32Magic, head);
    if (!wide && !HoldsMagic(TerminfoMagic, head))
        return TFormatEnd::Other();
    if (head.size() < HeaderSize)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    const TBytes entry(head);
    TEntryWalk walk(entry, wide ? 4 : 2);
    WalkBase(walk);
    if (walk.Failed())
        return *walk.Failure();
    const auto baseEnd = static_cast<std::int64_t>(walk.At());
    // At most one byte lies behind the base, too little for an extended header.
    if (baseEnd + 1 >= output.Size())
        return walk.Flaws().Judge(TFormatEnd::Ends(baseEnd));
    TEntryWalk extended = walk;
    WalkExtended(extended);
    // When the fill starts at or before the base's end, the bytes walked as an extended section
    // were fill, so their failure says nothing about the entry.
    if (extended.Failed())
        return read.FillStart <= baseEnd ? walk.Flaws().Judge(TFormatEnd::Ends(baseEnd))
                                         : *extended.Failure();
    return extended.Flaws().Judge(TFormatEnd::Ends(static_cast<std::int64_t>(extended.At())));
}

} // namespace cofferly
