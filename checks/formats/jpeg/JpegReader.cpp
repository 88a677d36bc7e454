#include "JpegReader.h"

#include "JpegMpf.h"
#include "JpegScan.h"
#include "JpegSegments.h"
#include "checks/ByteOrder.h"
#include "checks/FlawSpread.h"
#include "checks/OutputCursor.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace cofferly {
namespace {

constexpr int MarkerPrefix = 0xFF;
constexpr int Tem = 0x01;
constexpr int FirstFrame = 0xC0;
constexpr int ExtendedFrame = 0xC1;
constexpr int LastFrame = 0xCF;
constexpr int Dht = 0xC4;
constexpr int Jpg = 0xC8;
constexpr int Dac = 0xCC;
constexpr int FirstRestart = 0xD0;
constexpr int LastRestart = 0xD7;
constexpr int Soi = 0xD8;
constexpr int Eoi = 0xD9;
constexpr int Sos = 0xDA;
constexpr int Dqt = 0xDB;
constexpr int Dri = 0xDD;
constexpr int FirstApplication = 0xE0;
constexpr int App2 = 0xE2;
constexpr int LastApplication = 0xEF;
constexpr int Com = 0xFE;
constexpr std::size_t RestartIntervalSize = 2;
// Entropy-coded bytes decoded per check, unless the whole file is verified.
constexpr std::int64_t DecodeBudget = 1 << 20;

bool IsRestart(int marker) {
    return marker >= FirstRestart && marker <= LastRestart;
}

bool IsFrame(int marker) {
    return marker >= FirstFrame && marker <= LastFrame && marker != Dht && marker != Jpg &&
           marker != Dac;
}

// The markers libjpeg reads; any other stops it with an error.
bool IsKnown(int marker) {
    return IsFrame(marker) || IsRestart(marker) ||
           (marker >= FirstApplication && marker <= LastApplication) || marker == Dht ||
           marker == Dac || marker == Soi || marker == Eoi || marker == Sos || marker == Dqt ||
           marker == Dri || marker == Com || marker == Tem;
}

// The code of the next marker, bytes and fill bytes (0xFF) before it skipped as libjpeg skips
// them; -1 where the output ends.
int NextMarker(TOutputCursor& cursor) {
    for (;;) {
        int byte = cursor.Next();
        while (byte >= 0 && byte != MarkerPrefix)
            byte = cursor.Next();
        int code = cursor.Next();
        while (code == MarkerPrefix)
            code = cursor.Next();
        if (code != 0)
            return code;
    }
}

// What the segment of a marker holds: a frame header, a table, a restart interval or a scan.
std::string_view SegmentName(int marker) {
    if (IsFrame(marker))
        return "frame header";
    switch (marker) {
    case Dht:
        return "Huffman table";
    case Dqt:
        return "quantization table";
    case Dri:
        return "restart interval";
    default:
        return "scan";
    }
}

// Skips entropy-coded data, restart markers within it, up to the next other marker.
int SkipScan(TOutputCursor& cursor) {
    int marker = NextMarker(cursor);
    while (IsRestart(marker))
        marker = NextMarker(cursor);
    return marker;
}

// The segments of one JPEG image in order, with what earlier ones defined.
class TJpegWalk {
public:
    TJpegWalk(TFinishedOutput& output, const TFormatRead& read, std::int64_t start)
        : cursor_(output, start), size_(output.Size()), fillStart_(read.FillStart),
          budgetEnd_(read.Verify ? std::numeric_limits<std::int64_t>::max() : DecodeBudget) {}

    // The SOI marker is all libjpeg asks of a start: it finds the next marker past any bytes, so
    // JpegMagic's third byte, that marker's prefix, is not asked here.
    bool StartsImage() { return cursor_.Next() == MarkerPrefix && cursor_.Next() == Soi; }

    TFormatEnd End() {
        const TFormatEnd unsettled = TFormatEnd::Ends(size_, ecUnsettled);
        int marker = NextMarker(cursor_);
        for (;;) {
            if (marker == Eoi)
                return flaws_.Judge(TFormatEnd::Ends(cursor_.Offset()));
            if (marker < 0)
                return flaws_.Judge(unsettled);
            if (!IsKnown(marker) || marker == Soi)
                return TFormatEnd::Broken("marker", bkOnePlace);
            if (marker == Tem || IsRestart(marker)) {
                marker = NextMarker(cursor_);
                continue;
            }
            std::array<std::uint8_t, 2> length{};
            if (!cursor_.ReadInto(length))
                return flaws_.Judge(unsettled);
            if (BigEndian16(length) < length.size())
                return TFormatEnd::Broken("segment length", bkOnePlace);
            std::vector<std::uint8_t> content(BigEndian16(length) - length.size());
            if (!cursor_.ReadInto(content))
                return flaws_.Judge(unsettled);
            if (marker == App2 && following_.empty())
                following_ = MpfFollowingImages(
                    content, cursor_.Offset() - static_cast<std::int64_t>(content.size()));
            if (!Segment(marker, content))
                return TFormatEnd::Broken(SegmentName(marker), bkOnePlace);
            marker = marker == Sos ? scanEndMarker_ : NextMarker(cursor_);
        }
    }

    // Where the images that follow this one start, as its MPF segment lists them.
    const std::vector<std::int64_t>& Following() const { return following_; }

private:
    // Takes one segment's content; false where libjpeg stops with an error.
    bool Segment(int marker, std::span<const std::uint8_t> content) {
        if (IsFrame(marker)) {
            if (frame_)
                return false;
            frame_ = ReadFrame(marker, content);
            return frame_.has_value();
        }
        if (marker == Dht)
            return ReadHuffmanTables(content, tables_);
        if (marker == Dqt)
            return ReadQuantTables(content);
        if (marker == Dri) {
            if (content.size() != RestartIntervalSize)
                return false;
            restartInterval_ = BigEndian16(content);
            return true;
        }
        return marker != Sos || Scan(content);
    }

    bool Scan(std::span<const std::uint8_t> content) {
        if (!frame_)
            return false;
        const std::optional<TJpegScan> scan = ReadScan(content, *frame_);
        if (!scan)
            return false;
        const bool progressive = (frame_->Marker & 3) == 2;
        if (progressive && !ProgressionHolds(*scan))
            return false;
        scanEndMarker_ = -1;
        const bool huffmanSequential =
            frame_->Marker == FirstFrame || frame_->Marker == ExtendedFrame;
        if (huffmanSequential && cursor_.Offset() < budgetEnd_) {
            TJpegBits bits(cursor_, fillStart_);
            const TScanDecoder decoder{*frame_, tables_, restartInterval_, budgetEnd_};
            // libjpeg passes over a bad code with a warning, and so over a bad spot in the
            // data: a flaw, and the scan is followed to its end by its markers.
            if (decoder.Decode(*scan, cursor_, bits) == sdBroken)
                flaws_.Note(cursor_.Offset(), "scan data");
            scanEndMarker_ = bits.Marker();
        }
        if (scanEndMarker_ < 0)
            scanEndMarker_ = SkipScan(cursor_);
        return true;
    }

    TOutputCursor cursor_;
    std::int64_t size_;
    std::int64_t fillStart_;
    std::int64_t budgetEnd_;
    std::optional<TJpegFrame> frame_;
    TJpegTables tables_;
    int restartInterval_ = 0;
    int scanEndMarker_ = -1;
    TFlawSpread flaws_;
    std::vector<std::int64_t> following_;
};

// The end of the images that follow the first, which ends at first: each is read like the first,
// and the last one's end is the file's. MPF entries that point at no image (an editor kept the
// segment and dropped the images) leave the first image's end as it is.
TFormatEnd FollowingImagesEnd(TFinishedOutput& output, const TFormatRead& read,
                              const TFormatEnd& first, std::span<const std::int64_t> starts) {
    TFormatEnd end = first;
    for (const std::int64_t start : starts) {
        if (start < first.End || start >= output.Size())
            return first;
        TJpegWalk image(output, read, start);
        if (!image.StartsImage())
            return first;
        const TFormatEnd imageEnd = image.End();
        if (imageEnd.Verdict != fvEnds || imageEnd.Certainty != ecSettled)
            return imageEnd;
        end.End = std::max(end.End, imageEnd.End);
    }
    return end;
}

} // namespace

TFormatEnd TJpegReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    TJpegWalk walk(output, read, 0);
    if (!walk.StartsImage())
        return TFormatEnd::Other();
    const TFormatEnd first = walk.End();
    if (first.Verdict != fvEnds || first.Certainty != ecSettled || walk.Following().empty())
        return first;
    return FollowingImagesEnd(output, read, first, walk.Following());
}

} // namespace cofferly
