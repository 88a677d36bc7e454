/*
 * Checks a movie box by descending through its containers, whose children must fill them exactly,
 * and by measuring the known tables inside. The first box that fails ends the walk, and its false
 * passes up through the levels above. Chunk offsets are looked up in the caller's media data
 * ranges, which must be in ascending order and outlive the walk.
 */
#include "IsoMovie.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

using namespace std::string_view_literals;

// Bounds the recursion between ChildrenFill and BoxHolds: the movie's own children are at depth 0,
// and a container met at depth 8 fails.
constexpr int MaxDepth = 8;
constexpr std::size_t ReadPiece = 64 * 1024;
// Version and flags, then the entry count.
constexpr std::int64_t TableHead = 8;

constexpr std::array Containers{"moov"sv, "trak"sv, "mdia"sv, "minf"sv, "stbl"sv,
                                "edts"sv, "dinf"sv, "mvex"sv, "moof"sv, "traf"sv};

struct TTable {
    std::string_view Type;
    std::int64_t EntrySize;
    // The entries are file offsets, each looked up in the media data once the table's size agrees.
    bool ChunkOffsets = false;
};

constexpr std::array Tables{
    TTable{"stco", 4, true}, TTable{"co64", 8, true}, TTable{"stsc", 12},
    TTable{"stts", 8},       TTable{"stss", 4},       TTable{"ctts", 8},
};

class TMovieWalk {
public:
    TMovieWalk(TFinishedOutput& output, std::span<const TMediaData> mediaData)
        : output_(output), mediaData_(mediaData) {}

    bool ChildrenFill(const TIsoBox& parent, int depth) {
        std::int64_t offset = parent.PayloadStart;
        while (offset < parent.End) {
            const std::optional<TIsoBox> box = IsoBoxAt(output_, offset, parent.End);
            // A child that runs to the end of its holder is refused as well, even as the last one.
            if (!box || box->ToEnd || box->End > parent.End || !BoxHolds(*box, depth))
                return false;
            offset = box->End;
        }
        return offset == parent.End;
    }

private:
    bool BoxHolds(const TIsoBox& box, int depth) {
        if (std::any_of(Containers.begin(), Containers.end(),
                        [&](std::string_view type) { return box.Is(type); }))
            return depth < MaxDepth && ChildrenFill(box, depth + 1);
        if (box.Is("stsz"))
            return SampleSizesHold(box);
        for (const TTable& table : Tables)
            if (box.Is(table.Type))
                return TableHolds(box, table);
        // Types in neither list pass on their header alone, with their contents unread.
        return true;
    }

    // The entry count, when the box holds as many entries of entrySize bytes after head bytes.
    std::optional<std::uint32_t> CountFits(const TIsoBox& box, std::int64_t head,
                                           std::int64_t entrySize) {
        // The count is the last four bytes of the head: at byte 4 of the contents for the plain
        // tables, at byte 8 for stsz.
        const std::vector<std::uint8_t> bytes = BytesAt(output_, box.PayloadStart + head - 4, 4);
        if (bytes.size() != 4)
            return std::nullopt;
        const std::uint32_t count = BigEndian32(bytes);
        // The product is formed in 64 bits, so a huge count cannot wrap into a match. An stts box
        // with 3 entries needs 8 + 3 * 8 = 32 bytes of contents.
        if (box.End - box.PayloadStart != head + entrySize * count)
            return std::nullopt;
        return count;
    }

    bool SampleSizesHold(const TIsoBox& box) {
        const std::vector<std::uint8_t> bytes = BytesAt(output_, box.PayloadStart + 4, 4);
        if (bytes.size() != 4)
            return false;
        // A common sample size other than 0 leaves no entries, so the contents must be 12 bytes
        // whatever the count. With 0, each sample has its own 4 bytes: 5 samples make 12 + 20 =
        // 32.
        return CountFits(box, TableHead + 4, BigEndian32(bytes) == 0 ? 4 : 0).has_value();
    }

    bool TableHolds(const TIsoBox& box, const TTable& table) {
        const std::optional<std::uint32_t> count = CountFits(box, TableHead, table.EntrySize);
        return count && (!table.ChunkOffsets || OffsetsPointIntoMediaData(box, table.EntrySize));
    }

    // Relies on CountFits having passed first. A remainder shorter than one entry would give a
    // count of 0 below and leave offset where it is.
    bool OffsetsPointIntoMediaData(const TIsoBox& box, std::int64_t entrySize) {
        // Pieces hold whole entries, 16384 offsets of 4 bytes or 8192 of 8, so a long table is
        // never in memory at once.
        const auto pieceEntries = static_cast<std::int64_t>(ReadPiece) / entrySize;
        for (std::int64_t offset = box.PayloadStart + TableHead; offset < box.End;) {
            const auto count = std::min(pieceEntries, (box.End - offset) / entrySize);
            const std::vector<std::uint8_t> piece =
                BytesAt(output_, offset, static_cast<std::size_t>(count * entrySize));
            if (static_cast<std::int64_t>(piece.size()) != count * entrySize)
                return false;
            for (std::size_t at = 0; at < piece.size(); at += static_cast<std::size_t>(entrySize))
                if (!InMediaData(ChunkOffset(std::span(piece).subspan(at), entrySize)))
                    return false;
            offset += count * entrySize;
        }
        return true;
    }

    static std::uint64_t ChunkOffset(std::span<const std::uint8_t> entry, std::int64_t size) {
        if (size == 4)
            return BigEndian32(entry);
        return BigEndian64(entry);
    }

    // The media data boxes come in the file's order: the last one beginning at or before
    // offset is the only one that may hold it.
    bool InMediaData(std::uint64_t offset) const {
        // With ranges 100 to 200 and 300 to 400, offset 250 finds the second as after, steps back
        // to the first and fails, as 250 is not below 200.
        const auto after = std::upper_bound(mediaData_.begin(), mediaData_.end(), offset,
                                            [](std::uint64_t o, const TMediaData& d) {
                                                return o < static_cast<std::uint64_t>(d.Begin);
                                            });
        // An offset before the first range has no predecessor, so this test must come before
        // std::prev.
        return after != mediaData_.begin() &&
               offset < static_cast<std::uint64_t>(std::prev(after)->End);
    }

    TFinishedOutput& output_;
    std::span<const TMediaData> mediaData_;
};

} // namespace

bool MovieHolds(TFinishedOutput& output, const TIsoBox& movie,
                std::span<const TMediaData> mediaData) {
    // The movie box's own type is not tested, which lets fragments take the same path.
    return TMovieWalk(output, mediaData).ChildrenFill(movie, 0);
}

} // namespace cofferly
