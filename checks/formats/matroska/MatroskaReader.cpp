#include "MatroskaReader.h"

#include "EbmlElement.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <string_view>

namespace cofferly {
namespace {

using namespace std::string_view_literals;

// An id's bytes as one number, its length marker kept, as TEbmlElement holds it.
constexpr std::uint32_t EbmlId(std::string_view bytes) {
    std::uint32_t id = 0;
    for (const char byte : bytes)
        id = id << 8 | static_cast<std::uint8_t>(byte);
    return id;
}

constexpr std::uint32_t EbmlHeaderId = EbmlId(MatroskaMagic[0].Bytes);
constexpr std::uint32_t DocTypeId = 0x4282;
constexpr std::uint32_t SegmentId = 0x18538067;
constexpr std::uint32_t ClusterId = 0x1F43B675;
constexpr std::uint32_t VoidId = 0xEC;
constexpr std::int64_t MaxDocType = 64;
constexpr std::int64_t CheckedHead = 1 << 20;
constexpr std::int64_t CheckedTail = 64 * 1024;

// SeekHead, Info, Tracks, Cluster, Cues, Chapters, Tags, Attachments, then Void and CRC-32.
constexpr std::array<std::uint32_t, 10> SegmentChildren{
    0x114D9B74, 0x1549A966, 0x1654AE6B, ClusterId, 0x1C53BB6B,
    0x1043A770, 0x1254C367, 0x1941A469, VoidId,    EbmlCrcId};
// Timestamp, Position, PrevSize, SimpleBlock, BlockGroup, EncryptedBlock, SilentTracks, then
// Void and CRC-32.
constexpr std::array<std::uint32_t, 9> ClusterChildren{0xE7, 0xA7,   0xAB,   0xA3,     0xA0,
                                                       0xAF, 0x5854, VoidId, EbmlCrcId};
// EBMLVersion, EBMLReadVersion, EBMLMaxIDLength, EBMLMaxSizeLength, DocType, DocTypeVersion,
// DocTypeReadVersion, DocTypeExtension, then Void and CRC-32.
constexpr std::array<std::uint32_t, 10> HeaderChildren{0x4286, 0x42F7, 0x42F2, 0x42F3, DocTypeId,
                                                       0x4287, 0x4285, 0x4281, VoidId, EbmlCrcId};
constexpr std::array DocTypes{"matroska"sv, "webm"sv};

enum class TDocType {
    dtMatroska,
    dtOther,
    dtGarbled,    // a known DocType with a byte or two changed
    dtUnreadable, // a header whose children do not fill it, or with no DocType
};

// A DocType of the same length as a known one that differs from it in a byte or two is one that
// a mistyped key byte changed.
TDocType JudgeDocType(std::string_view docType) {
    while (!docType.empty() && docType.back() == '\0')
        docType.remove_suffix(1);
    for (const std::string_view known : DocTypes) {
        if (docType.size() != known.size())
            continue;
        const auto differ = std::inner_product(docType.begin(), docType.end(), known.begin(), 0,
                                               std::plus<>(), std::not_equal_to<>());
        if (differ == 0)
            return TDocType::dtMatroska;
        if (differ <= 2)
            return TDocType::dtGarbled;
    }
    return TDocType::dtOther;
}

// Why an EBML header of a DocType other than Matroska's breaks the file: one garbled, one that
// does not read, or another kind's chained behind a Matroska file.
TFormatEnd HeaderBreak(TDocType docType) {
    if (docType == TDocType::dtGarbled)
        return TFormatEnd::Broken("doc type", bkMagic);
    if (docType == TDocType::dtUnreadable)
        return TFormatEnd::Broken("EBML header", bkOnePlace);
    return TFormatEnd::Broken("chained doc type", bkOnePlace);
}

template <std::size_t N> bool Among(const std::array<std::uint32_t, N>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class TSegmentWalk {
public:
    TSegmentWalk(TFinishedOutput& output, const TFormatRead& read) : output_(output), read_(read) {}

    // The DocType of an EBML header whose children, of the ids a header holds, fill it;
    // dtUnreadable when they do not, or when it has no DocType.
    TDocType Header(const TEbmlElement& header) {
        std::string docType;
        const TBreak broken = ChildrenBreak(header, [&](const TEbmlElement& child) {
            if (child.Id == DocTypeId && child.End - child.DataStart <= MaxDocType) {
                const std::vector<std::uint8_t> bytes =
                    BytesAt(output_, child.DataStart,
                            static_cast<std::size_t>(child.End - child.DataStart));
                docType.assign(bytes.begin(), bytes.end());
            }
            return Among(HeaderChildren, child.Id);
        });
        if (broken != bkNone || docType.empty())
            return TDocType::dtUnreadable;
        return JudgeDocType(docType);
    }

    // Walks the Segment's top-level elements. One of known size ends where it says; one of
    // unknown size where the walk reaches the fill; one running past the output's end, or whose
    // walk runs into the fill before its end, leaves the end unsettled.
    TFormatEnd Segment(const TEbmlElement& segment) {
        const std::int64_t size = output_.Size();
        const bool bounded = !segment.UnknownSize && segment.End <= size;
        const std::int64_t limit = bounded ? segment.End : size;
        const TFormatEnd cutShort = TFormatEnd::Ends(size, ecUnsettled);
        std::int64_t offset = segment.DataStart;
        while (offset < limit) {
            if (segment.UnknownSize && offset >= read_.FillStart)
                return TFormatEnd::Ends(offset);
            const std::optional<TEbmlElement> child = EbmlElementAt(output_, offset);
            if (!child || !Among(SegmentChildren, child->Id)) {
                // Bytes the fill holds, or a block cut short with the file.
                const bool cut = offset >= read_.FillStart ||
                                 (child && Among(ClusterChildren, child->Id) && child->End > limit);
                return cut ? cutShort : TFormatEnd::Broken("top-level element", bkOnePlace);
            }
            if (child->UnknownSize && child->Id == ClusterId) {
                offset = OpenClusterEnd(*child, limit);
                continue;
            }
            if (child->UnknownSize || child->End > limit)
                return bounded ? TFormatEnd::Broken("element size", bkOnePlace) : cutShort;
            if (const TBreak broken = LevelOneBreak(*child); broken != bkNone)
                return TFormatEnd::Broken(broken == bkCheckValue ? "element CRC" : "child elements",
                                          broken);
            offset = child->End;
        }
        return bounded || segment.UnknownSize ? TFormatEnd::Ends(offset) : cutShort;
    }

private:
    // What breaks a level-one element, as ChildrenBreak tells it.
    TBreak LevelOneBreak(const TEbmlElement& element) {
        if (element.Id == VoidId || element.Id == EbmlCrcId)
            return bkNone;
        return ChildrenBreak(element, [&](const TEbmlElement& child) {
            return element.Id != ClusterId || Among(ClusterChildren, child.Id);
        });
    }

    // Where a Cluster of unknown size ends: at the first element that is not a Cluster's whole
    // child, or where the fill starts.
    std::int64_t OpenClusterEnd(const TEbmlElement& cluster, std::int64_t limit) {
        std::int64_t offset = cluster.DataStart;
        while (offset < limit && offset < read_.FillStart) {
            const std::optional<TEbmlElement> child = EbmlElementAt(output_, offset);
            if (!child || !Among(ClusterChildren, child->Id) || child->UnknownSize ||
                child->End > limit)
                break;
            offset = child->End;
        }
        return offset;
    }

    // What breaks parent, whose children, each accepted by accept, must fill it exactly, a first
    // CRC-32 element holding the CRC of the rest: bkCheckValue where that CRC differs, bkOnePlace
    // where the children do not fill it, bkNone where nothing does.
    template <typename TAccept> TBreak ChildrenBreak(const TEbmlElement& parent, TAccept accept) {
        if (parent.UnknownSize || parent.End > output_.Size())
            return bkOnePlace;
        std::int64_t offset = parent.DataStart;
        while (offset < parent.End) {
            const std::optional<TEbmlElement> child = EbmlElementAt(output_, offset);
            if (!child || child->UnknownSize || child->End > parent.End || !accept(*child))
                return bkOnePlace;
            if (child->Id == EbmlCrcId && offset == parent.DataStart && Checked(parent) &&
                !EbmlCrcHolds(output_, *child, parent.End))
                return bkCheckValue;
            offset = child->End;
        }
        return offset == parent.End ? bkNone : bkOnePlace;
    }

    bool Checked(const TEbmlElement& parent) const {
        return read_.Verify || parent.Start < CheckedHead ||
               parent.End + CheckedTail > read_.FillStart;
    }

    TFinishedOutput& output_;
    const TFormatRead& read_;
};

} // namespace

TFormatEnd TMatroskaReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    TSegmentWalk walk(output, read);
    for (std::int64_t offset = 0;;) {
        const std::optional<TEbmlElement> header = EbmlElementAt(output, offset);
        if (!header || header->Id != EbmlHeaderId)
            return offset == 0 ? TFormatEnd::Other() : TFormatEnd::Ends(offset);
        const TDocType docType = walk.Header(*header);
        if (offset == 0 && docType == TDocType::dtOther)
            return TFormatEnd::Other();
        if (docType != TDocType::dtMatroska)
            return HeaderBreak(docType);
        const std::optional<TEbmlElement> segment = EbmlElementAt(output, header->End);
        if (!segment || segment->Id != SegmentId)
            return TFormatEnd::Broken("segment element", bkOnePlace);
        const TFormatEnd end = walk.Segment(*segment);
        // Another EBML header and Segment may follow, as chained files do.
        if (end.Verdict != fvEnds || end.Certainty == ecUnsettled || end.End >= read.FillStart)
            return end;
        offset = end.End;
    }
}

} // namespace cofferly
