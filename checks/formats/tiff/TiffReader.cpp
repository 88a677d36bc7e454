#include "TiffReader.h"

#include "TiffValues.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 8;
constexpr std::uint32_t EntrySize = 12;
constexpr std::uint32_t CountSize = 2;
constexpr std::uint32_t NextSize = 4;
// libtiff refuses a directory of more entries than this as no directory at all.
constexpr std::uint32_t MaxEntries = 4096;
constexpr std::size_t MaxDirectories = 4096;
// How far a referenced end may lie past the fill's start and still be the original's own end:
// its last bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;

// Tags whose values are where the data of a directory lies, as offsets and byte counts.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 4> Regions{{
    {273, 279}, // StripOffsets, StripByteCounts
    {324, 325}, // TileOffsets, TileByteCounts
    {288, 289}, // FreeOffsets, FreeByteCounts
    {513, 514}, // JPEGInterchangeFormat, JPEGInterchangeFormatLength
}};
// Tags whose values are offsets of further directories: SubIFDs, Exif, GPS, Interoperability.
constexpr std::array<std::uint16_t, 4> Pointers{330, 34665, 34853, 40965};

struct TPending {
    std::uint32_t Offset;
    // In the chain of images from the header, where libtiff refuses what it cannot read; the
    // directories entries point to are read as far as they go.
    bool InChain;
};

// The directories of a TIFF file and the furthest end of what they reference.
class TDirectoryWalk {
public:
    TDirectoryWalk(TFinishedOutput& output, bool littleEndian, std::int64_t fillStart)
        : output_(output), order_(littleEndian), size_(output.Size()), fillStart_(fillStart),
          budget_(size_ + MaxEntries * EntrySize) {}

    // Walks from the first directory; false when the structure is broken.
    bool Walk(std::uint32_t first) {
        if (first == 0)
            return Fails("first directory offset");
        first_ = first;
        pending_.push_back({first, true});
        while (!pending_.empty() && !outside_) {
            const TPending next = pending_.back();
            pending_.pop_back();
            if (visited_.size() >= MaxDirectories) {
                outside_ = true;
                break;
            }
            if (!visited_.insert(next.Offset).second)
                continue;
            if (!Directory(next))
                return false;
        }
        return true;
    }

    std::int64_t End() const { return end_; }
    // Whether something referenced lies outside the output, or the walk gave up on its budget.
    bool Outside() const { return outside_; }
    // What Walk found broken, once it gave false.
    std::string_view BrokenPart() const { return broken_; }
    // The flaws Walk passed over.
    const TFlawSpread& Flaws() const { return flaws_; }

private:
    bool Fails(std::string_view part) {
        broken_ = part;
        return false;
    }

    bool Directory(const TPending& directory) {
        const std::int64_t offset = directory.Offset;
        const std::vector<std::uint8_t> countBytes = BytesAt(output_, offset, CountSize);
        if (countBytes.size() != CountSize)
            return Unreadable(directory);
        const std::uint32_t count = order_.Number(countBytes.data(), CountSize);
        const std::int64_t end = offset + CountSize + std::int64_t{count} * EntrySize + NextSize;
        // A directory past the output, or running into the fill (a file cut short there), is not
        // read.
        if (end > size_ || offset + CountSize > fillStart_ || end > fillStart_ + KeyTailSlack)
            return Unreadable(directory);
        if (count == 0 || count > MaxEntries)
            return !directory.InChain || Fails("directory entry count");
        budget_ -= end - offset;
        if (budget_ < 0) {
            outside_ = true;
            return true;
        }
        Reach(end);
        const std::vector<std::uint8_t> bytes = BytesAt(
            output_, offset + CountSize, static_cast<std::size_t>(end - offset - CountSize));
        std::vector<TTiffEntry> entries(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* at = bytes.data() + std::size_t{i} * EntrySize;
            TTiffEntry& entry = entries[i];
            entry.Tag = static_cast<std::uint16_t>(order_.Number(at, 2));
            entry.Type = static_cast<std::uint16_t>(order_.Number(at + 2, 2));
            entry.Count = order_.Number(at + 4, 4);
            std::copy_n(at + 8, entry.Value.size(), entry.Value.begin());
            // libtiff passes over an entry of a type it does not know, with a warning.
            if (!TiffTypeSize(entry.Type)) {
                flaws_.Note(offset + CountSize + std::int64_t{i} * EntrySize, "entry type");
                continue;
            }
            ReachValues(entry);
            QueuePointed(entry);
        }
        ReachRegions(entries);
        const std::uint32_t next =
            order_.Number(bytes.data() + std::size_t{count} * EntrySize, NextSize);
        if (next != 0 && directory.InChain)
            pending_.push_back({next, true});
        return true;
    }

    bool Unreadable(const TPending& directory) {
        outside_ = true;
        return !directory.InChain || directory.Offset != first_ || Fails("first directory offset");
    }

    void Reach(std::int64_t end) {
        end_ = std::max(end_, end);
        outside_ = outside_ || end > size_;
    }

    void ReachValues(const TTiffEntry& entry) {
        const std::int64_t bytes = std::int64_t{*TiffTypeSize(entry.Type)} * entry.Count;
        if (bytes > static_cast<std::int64_t>(entry.Value.size()))
            Reach(order_.Number(entry.Value.data(), 4) + bytes);
    }

    void QueuePointed(const TTiffEntry& entry) {
        if (std::find(Pointers.begin(), Pointers.end(), entry.Tag) == Pointers.end())
            return;
        TTiffValues values(output_, order_, entry);
        if (!values.Numbers())
            return;
        for (std::uint32_t i = 0; i < entry.Count && budget_-- > 0; ++i)
            if (const std::optional<std::uint32_t> offset = values.Next(); offset && *offset != 0)
                pending_.push_back({*offset, false});
    }

    void ReachRegions(const std::vector<TTiffEntry>& entries) {
        const auto find = [&](std::uint16_t tag) {
            return std::find_if(entries.begin(), entries.end(),
                                [&](const TTiffEntry& entry) { return entry.Tag == tag; });
        };
        for (const auto& [offsetsTag, countsTag] : Regions) {
            const auto offsets = find(offsetsTag);
            const auto counts = find(countsTag);
            if (offsets == entries.end() || counts == entries.end())
                continue;
            TTiffValues starts(output_, order_, *offsets);
            TTiffValues sizes(output_, order_, *counts);
            if (!starts.Numbers() || !sizes.Numbers())
                continue;
            for (std::uint32_t i = 0; i < std::min(offsets->Count, counts->Count); ++i) {
                const std::optional<std::uint32_t> start = starts.Next();
                const std::optional<std::uint32_t> size = sizes.Next();
                if (!start || !size || budget_-- < 0) {
                    outside_ = true;
                    return;
                }
                if (*size > 0)
                    Reach(std::int64_t{*start} + *size);
            }
        }
    }

    TFinishedOutput& output_;
    TTiffOrder order_;
    std::int64_t size_;
    std::int64_t fillStart_;
    std::int64_t budget_;
    std::vector<TPending> pending_;
    std::set<std::uint32_t> visited_;
    std::uint32_t first_ = 0;
    std::int64_t end_ = HeaderSize;
    bool outside_ = false;
    std::string_view broken_;
    TFlawSpread flaws_;
};

} // namespace

TFormatEnd TTiffReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    const bool little = HoldsMagic(TiffLittleMagic, header);
    if (!little && !HoldsMagic(TiffBigMagic, header))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (header.size() < HeaderSize)
        return unsettled;
    TDirectoryWalk walk(output, little, read.FillStart);
    if (!walk.Walk(TTiffOrder(little).Number(header.data() + 4, 4)))
        return TFormatEnd::Broken(walk.BrokenPart(), bkOnePlace);
    if (walk.Outside() || walk.End() > read.FillStart + KeyTailSlack)
        return walk.Flaws().Judge(unsettled);
    return walk.Flaws().Judge(TFormatEnd::Ends(walk.End()));
}

} // namespace cofferly
