#include "RiffReader.h"

#include "RiffChunks.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cofferly {
namespace {

using TFourCc = std::array<std::uint8_t, 4>;

constexpr std::int64_t ChunkHeaderSize = 8;
constexpr std::int64_t RiffHeaderSize = 12;
constexpr int MaxListDepth = 8;
// Chunks walked one by one; past this many, LIST chunks are skipped by their sizes unless the
// whole file is verified (an AVI holds a chunk for each frame).
constexpr std::int64_t ChunkBudget = 1 << 20;
constexpr std::uint32_t UnknownSize = 0xFFFFFFFF;
// How far a RIFF end may lie past the fill's start and still be the original's own end: its last
// bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;
constexpr std::size_t MaxChunkHead = 16;

constexpr TFourCc List{'L', 'I', 'S', 'T'};
constexpr std::string_view AviForm = AviMagic[1].Bytes;
constexpr TFourCc AviExtension{'A', 'V', 'I', 'X'};

enum class TChain {
    chWhole,    // every chunk whole, landing on the end
    chCutShort, // the output stops inside a chunk, or no size says where the chain ends
    chBroken,
};
using enum TChain;

bool IsFourCc(std::span<const std::uint8_t> id) {
    return std::all_of(id.begin(), id.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

bool Is(std::span<const std::uint8_t> id, const TFourCc& expected) {
    return std::equal(expected.begin(), expected.end(), id.begin(), id.end());
}

// One RIFF's chunks, read in order through one cursor.
class TChunkWalk {
public:
    TChunkWalk(TFinishedOutput& output, std::int64_t offset, const TFourCc& form,
               const TFormatRead& read)
        : cursor_(output, offset), form_(form), read_(read) {}

    // The chunks from the cursor up to end. A bounded end is a size field's, where the chain
    // must land; otherwise end is the output's and the chain stops where the fill may start.
    TChain Chunks(std::int64_t end, bool bounded, int depth) {
        while (cursor_.Offset() < end) {
            const std::int64_t start = cursor_.Offset();
            // Fewer bytes than a chunk header before a size's end: stray bytes some writers
            // leave, which readers pass over.
            if (bounded && end - start < ChunkHeaderSize)
                return chWhole;
            // A chunk header that would lie in the fill is one of a file cut short there.
            if (start + ChunkHeaderSize > read_.FillStart)
                return chCutShort;
            std::array<std::uint8_t, ChunkHeaderSize> header{};
            if (!cursor_.ReadInto(header))
                return chCutShort;
            const std::uint32_t size = LittleEndian32(std::span(header).subspan(4));
            const std::int64_t bodyEnd = start + ChunkHeaderSize + size;
            if (bodyEnd > end)
                return bounded ? Broken("chunk size") : chCutShort;
            const auto id = std::span(header).first(4);
            if (!IsFourCc(id))
                return Broken("chunk ID");
            ++chunks_;
            if (depth == 0 && !Is(id, List))
                top_.Note(id);
            const TChain body = Is(id, List) ? ListBody(bodyEnd, depth) : Body(id, size, depth);
            if (body != chWhole)
                return body;
            cursor_.Skip(bodyEnd + (size & 1) - cursor_.Offset());
        }
        return chWhole;
    }

    // Whether the RIFF's top-level chunks hold what its form needs.
    bool FormHolds() const { return top_.Hold(form_); }
    // What Chunks found broken, once it gave chBroken.
    std::string_view BrokenPart() const { return broken_; }

private:
    TChain Broken(std::string_view part) {
        broken_ = part;
        return chBroken;
    }

    TChain ListBody(std::int64_t bodyEnd, int depth) {
        std::array<std::uint8_t, 4> type{};
        if (bodyEnd - cursor_.Offset() < 4 || !cursor_.ReadInto(type))
            return Broken("list size");
        if (!IsFourCc(type))
            return Broken("list type");
        if (depth == 0)
            top_.Note(type);
        if (depth >= MaxListDepth || (chunks_ > ChunkBudget && !read_.Verify))
            return chWhole;
        return Chunks(bodyEnd, true, depth + 1);
    }

    // A chunk's body up to its head's check, where the form has one for the chunk.
    TChain Body(std::span<const std::uint8_t> id, std::uint32_t size, int depth) {
        const TRiffChunkHead* head = depth == 0 ? RiffChunkHead(form_, id) : nullptr;
        if (head == nullptr)
            return chWhole;
        if (size < head->HeadSize)
            return Broken("chunk size");
        std::array<std::uint8_t, MaxChunkHead> bytes{};
        const auto headBytes = std::span(bytes).first(head->HeadSize);
        const auto headEnd = cursor_.Offset() + static_cast<std::int64_t>(head->HeadSize);
        if (headEnd > read_.FillStart || !cursor_.ReadInto(headBytes))
            return chCutShort;
        return head->Agrees(headBytes, size) ? chWhole : Broken("chunk fields");
    }

    TOutputCursor cursor_;
    const TFourCc& form_;
    const TFormatRead& read_;
    std::int64_t chunks_ = 0;
    TRiffTopChunks top_;
    std::string_view broken_;
};

// The RIFF at offset: its end, or why there is none.
TFormatEnd RiffEnd(TFinishedOutput& output, std::int64_t offset, const TFourCc& form,
                   const TFormatRead& read) {
    const std::vector<std::uint8_t> head = BytesAt(output, offset, RiffHeaderSize);
    const std::uint32_t size = LittleEndian32(std::span(head).subspan(4));
    const std::int64_t end = offset + ChunkHeaderSize + size;
    if (size != 0 && size != UnknownSize && size < 4)
        return TFormatEnd::Broken("RIFF size", bkOnePlace);
    const bool bounded = size != 0 && size != UnknownSize && end <= output.Size();
    TChunkWalk walk(output, offset + RiffHeaderSize, form, read);
    const TChain chain = walk.Chunks(bounded ? end : output.Size(), bounded, 0);
    if (chain == chBroken)
        return TFormatEnd::Broken(walk.BrokenPart(), bkOnePlace);
    if (chain == chWhole && !walk.FormHolds())
        return TFormatEnd::Broken("required chunks", bkOnePlace);
    // A RIFF end well inside the fill is that of a file cut short.
    if (chain == chCutShort || end > read.FillStart + KeyTailSlack)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    return TFormatEnd::Ends(end);
}

bool StartsRiff(TFinishedOutput& output, std::int64_t offset, const TFourCc& form) {
    const std::vector<std::uint8_t> head = BytesAt(output, offset, RiffHeaderSize);
    return head.size() == RiffHeaderSize && HoldsBytes(head, RiffId.At, RiffId.Bytes) &&
           Is(std::span(head).subspan(8), form);
}

} // namespace

TFormatEnd TRiffReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, RiffHeaderSize);
    if (head.size() != RiffHeaderSize || !HoldsBytes(head, RiffId.At, RiffId.Bytes))
        return TFormatEnd::Other();
    TFourCc form{};
    std::copy_n(head.begin() + 8, form.size(), form.begin());
    TFormatEnd end = RiffEnd(output, 0, form, read);
    while (end.Verdict == fvEnds && end.Certainty == ecSettled && HoldsBytes(form, 0, AviForm) &&
           StartsRiff(output, end.End, AviExtension))
        end = RiffEnd(output, end.End, AviExtension, read);
    return end;
}

} // namespace cofferly
