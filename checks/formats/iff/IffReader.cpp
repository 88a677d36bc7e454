#include "IffReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace cofferly {
namespace {

using TFourCc = std::array<std::uint8_t, 4>;

constexpr std::int64_t ChunkHeaderSize = 8;
constexpr std::int64_t GroupHeaderSize = 12;
constexpr std::int64_t DjvuPrefix = 4;
constexpr int MaxGroupDepth = 8;
// Chunks walked one by one; past this many, nested groups are skipped by their sizes unless the
// whole file is verified.
constexpr std::int64_t ChunkBudget = 1 << 20;
constexpr std::uint32_t UnknownSize = 0xFFFFFFFF;
// How far a FORM end may lie past the fill's start and still be the original's own end: its last
// bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;
constexpr std::array<std::string_view, 4> GroupIds{"FORM", "LIST", "CAT ", "PROP"};
constexpr std::string_view SoundCommon = "COMM";
constexpr std::int64_t SoundCommonSize = 18;
constexpr std::uint16_t LargestSampleSize = 64;

enum class TChain {
    chWhole,    // every chunk whole, landing on the end
    chCutShort, // the output stops inside a chunk, or no size says where the chain ends
    chBroken,
};
using enum TChain;

bool IsFourCc(std::span<const std::uint8_t> id) {
    return std::all_of(id.begin(), id.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

// A form type as IFF names them: letters, digits and spaces.
bool IsFormType(std::span<const std::uint8_t> type) {
    return std::all_of(type.begin(), type.end(),
                       [](std::uint8_t c) { return std::isalnum(c) != 0 || c == ' '; });
}

bool IsGroup(std::span<const std::uint8_t> id) {
    return std::any_of(GroupIds.begin(), GroupIds.end(),
                       [&](std::string_view group) { return HoldsBytes(id, 0, group); });
}

bool IsSound(std::span<const std::uint8_t> type) {
    return HoldsBytes(type, 0, AiffMagic[1].Bytes) || HoldsBytes(type, 0, AifcMagic[1].Bytes);
}

// One FORM's chunks, read in order through one cursor.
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
            if (bounded && end - start < ChunkHeaderSize)
                return chWhole;
            if (start + ChunkHeaderSize > read_.FillStart)
                return chCutShort;
            std::array<std::uint8_t, ChunkHeaderSize> header{};
            if (!cursor_.ReadInto(header))
                return chCutShort;
            const std::uint32_t size = BigEndian32(header, 4);
            const std::int64_t bodyEnd = start + ChunkHeaderSize + size;
            if (bodyEnd > end)
                return bounded ? Broken("chunk size") : chCutShort;
            const auto id = std::span(header).first(4);
            if (!IsFourCc(id))
                return Broken("chunk ID");
            // A writer that could not go back leaves its sizes 0: the rest is that chunk's.
            if (!bounded && size == 0)
                return chCutShort;
            ++chunks_;
            const TChain body = IsGroup(id) ? GroupBody(bodyEnd, depth) : Body(id, size, depth);
            if (body != chWhole)
                return body;
            cursor_.Skip(bodyEnd + (size & 1) - cursor_.Offset());
        }
        return chWhole;
    }

    // Whether the FORM holds what its form's decoders need: a sound its COMM chunk.
    bool FormHolds() const { return !IsSound(form_) || soundCommon_; }
    // What Chunks found broken, once it gave chBroken.
    std::string_view BrokenPart() const { return broken_; }

private:
    TChain Broken(std::string_view part) {
        broken_ = part;
        return chBroken;
    }

    TChain GroupBody(std::int64_t bodyEnd, int depth) {
        std::array<std::uint8_t, 4> type{};
        if (bodyEnd - cursor_.Offset() < 4 || !cursor_.ReadInto(type))
            return Broken("group size");
        if (!IsFourCc(type))
            return Broken("group type");
        if (depth >= MaxGroupDepth || (chunks_ > ChunkBudget && !read_.Verify))
            return chWhole;
        return Chunks(bodyEnd, true, depth + 1);
    }

    // A sound's COMM chunk, as its decoders judge it.
    TChain Body(std::span<const std::uint8_t> id, std::uint32_t size, int depth) {
        if (depth != 0 || !IsSound(form_) || !HoldsBytes(id, 0, SoundCommon))
            return chWhole;
        if (size < SoundCommonSize)
            return Broken("COMM size");
        std::array<std::uint8_t, SoundCommonSize> common{};
        if (cursor_.Offset() + SoundCommonSize > read_.FillStart || !cursor_.ReadInto(common))
            return chCutShort;
        const std::uint16_t channels = BigEndian16(common, 0);
        const std::uint16_t sampleSize = BigEndian16(common, 6);
        if (channels == 0 || sampleSize == 0 || sampleSize > LargestSampleSize)
            return Broken("COMM fields");
        soundCommon_ = true;
        return chWhole;
    }

    TOutputCursor cursor_;
    const TFourCc& form_;
    const TFormatRead& read_;
    std::int64_t chunks_ = 0;
    bool soundCommon_ = false;
    std::string_view broken_;
};

} // namespace

TFormatEnd TIffReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> prefix = BytesAt(output, 0, DjvuPrefix + GroupHeaderSize);
    const bool djvu = HoldsMagic(DjvuMagic, prefix);
    const std::int64_t offset = djvu ? DjvuPrefix : 0;
    const auto head =
        std::span(prefix).subspan(std::min(static_cast<std::size_t>(offset), prefix.size()));
    if (head.size() < GroupHeaderSize || !HoldsBytes(head, IffFormId.At, IffFormId.Bytes))
        return TFormatEnd::Other();
    TFourCc form{};
    std::copy_n(head.begin() + 8, form.size(), form.begin());
    const std::uint32_t size = BigEndian32(head, 4);
    const std::int64_t end = offset + ChunkHeaderSize + size;
    const bool known = djvu || IsSound(form);
    // A sound's form type one or two letters off is one a wrong lock string garbled.
    if (!known && (MagicGarbled(AiffMagic, head) || MagicGarbled(AifcMagic, head)))
        return TFormatEnd::Broken("form type", bkMagic);
    // Text that starts with the word: its "size" is four letters, far beyond any such file.
    if (!known && (!IsFormType(form) || end > output.Size()))
        return TFormatEnd::Other();
    if (size != 0 && size != UnknownSize && size < 4)
        return TFormatEnd::Broken("FORM size", bkOnePlace);
    const bool bounded = size != 0 && size != UnknownSize && end <= output.Size();
    TChunkWalk walk(output, offset + GroupHeaderSize, form, read);
    const TChain chain = walk.Chunks(bounded ? end : output.Size(), bounded, 0);
    if (chain == chBroken)
        return TFormatEnd::Broken(walk.BrokenPart(), bkOnePlace);
    if (chain == chWhole && !walk.FormHolds())
        return TFormatEnd::Broken("required chunks", bkOnePlace);
    if (chain == chCutShort || !bounded || end > read.FillStart + KeyTailSlack)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
