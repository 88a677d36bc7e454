#include "MidiReader.h"

#include "checks/ByteOrder.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"

#include <algorithm>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::int64_t HeaderSize = 14;
constexpr std::int64_t ChunkHeaderSize = 8;
constexpr std::string_view TrackId = "MTrk";
constexpr std::uint16_t LastFormat = 2;
constexpr int LongestNumber = 4;
constexpr int StatusBit = 0x80;
constexpr int Meta = 0xFF;
constexpr int EndOfTrack = 0x2F;
constexpr int SystemExclusive = 0xF0;
constexpr int SystemEscape = 0xF7;
// How far the file's end may lie past the fill's start and still be the original's own end: its
// last bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;

bool IsPrintable(std::span<const std::uint8_t> id) {
    return std::all_of(id.begin(), id.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

// The data bytes a channel message of status takes.
int DataBytes(int status) {
    const int message = status >> 4;
    return message == 0xC || message == 0xD ? 1 : 2;
}

// One track chunk's events, from its first byte to its end.
class TTrackWalk {
public:
    // The events from start to end, where the chunk ends, or where the fill may start in a chunk
    // that the output cuts short.
    TTrackWalk(TFinishedOutput& output, std::int64_t start, std::int64_t end, bool cut,
               TFlawSpread& flaws)
        : cursor_(output, start), end_(end), cut_(cut), flaws_(flaws) {}

    // Empty when the events hold, what broke otherwise. In a chunk cut short, running into its
    // end breaks nothing.
    std::string_view Walk() {
        const std::string_view broken = Events();
        return cut_ && hitEnd_ ? std::string_view() : broken;
    }

private:
    std::string_view Events() {
        int runningStatus = 0;
        bool ended = false;
        while (cursor_.Offset() < end_) {
            if (ended) {
                flaws_.Note(cursor_.Offset(), "bytes after the end of track");
                return {};
            }
            if (Number() < 0)
                return "delta time";
            int status = Byte();
            if (status < 0)
                return "event length";
            bool dataFirst = false;
            if (status < StatusBit) {
                if (runningStatus == 0)
                    return "running status";
                dataFirst = true;
                status = runningStatus;
            }
            if (status == Meta) {
                const int type = Byte();
                const std::int64_t length = Number();
                if (type < 0 || length < 0 || !Skip(length))
                    return "meta event length";
                ended = type == EndOfTrack;
            } else if (status == SystemExclusive || status == SystemEscape) {
                const std::int64_t length = Number();
                if (length < 0 || !Skip(length))
                    return "system exclusive length";
            } else if (status > SystemExclusive) {
                return "status byte";
            } else {
                runningStatus = status;
                for (int n = dataFirst ? 1 : 0; n < DataBytes(status); ++n) {
                    const std::int64_t at = cursor_.Offset();
                    const int data = Byte();
                    if (data < 0)
                        return "event length";
                    if (data >= StatusBit)
                        flaws_.Note(at, "data byte");
                }
            }
        }
        if (!ended && !cut_)
            flaws_.Note(end_, "end of track");
        return {};
    }

    // The next byte of the chunk, or -1 at its end.
    int Byte() {
        if (cursor_.Offset() < end_)
            return cursor_.Next();
        hitEnd_ = true;
        return -1;
    }

    // A variable-length number; -1 where the chunk ends inside it. One longer than four bytes is
    // a flaw players read on through.
    std::int64_t Number() {
        std::int64_t value = 0;
        for (int n = 0;; ++n) {
            const int byte = Byte();
            if (byte < 0)
                return -1;
            if (n == LongestNumber)
                flaws_.Note(cursor_.Offset(), "number length");
            value = (value << 7 | (byte & 0x7F)) & 0xFFFFFFFF;
            if ((byte & StatusBit) == 0)
                return value;
        }
    }

    bool Skip(std::int64_t count) {
        if (count <= end_ - cursor_.Offset())
            return cursor_.Skip(count);
        hitEnd_ = true;
        return false;
    }

    TOutputCursor cursor_;
    std::int64_t end_;
    bool cut_;
    bool hitEnd_ = false;
    TFlawSpread& flaws_;
};

} // namespace

TFormatEnd TMidiReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, HeaderSize);
    if (!HoldsMagic(MidiMagic, head))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (head.size() < HeaderSize)
        return unsettled;
    const std::uint16_t format = BigEndian16(head, 8);
    const std::uint16_t tracks = BigEndian16(head, 10);
    if (format > LastFormat)
        return TFormatEnd::Broken("MIDI format", bkOnePlace);
    TFlawSpread flaws;
    std::int64_t offset = HeaderSize;
    for (std::uint16_t track = 0; track < tracks;) {
        if (offset + ChunkHeaderSize > read.FillStart)
            return unsettled;
        const std::vector<std::uint8_t> header = BytesAt(output, offset, ChunkHeaderSize);
        if (static_cast<std::int64_t>(header.size()) < ChunkHeaderSize)
            return unsettled;
        const auto id = std::span(header).first(4);
        if (!IsPrintable(id))
            return TFormatEnd::Broken("chunk ID", bkOnePlace);
        const std::int64_t bodyEnd = offset + ChunkHeaderSize + BigEndian32(header, 4);
        // A chunk that reaches past the fill's start further than the original's last bytes
        // could equal the key bytes is one of a file cut short: its events are walked up to the
        // fill alone.
        const bool cut = bodyEnd > read.FillStart + KeyTailSlack;
        if (HoldsBytes(id, 0, TrackId)) {
            const std::int64_t walkEnd = cut ? read.FillStart : bodyEnd;
            const std::string_view broken =
                TTrackWalk(output, offset + ChunkHeaderSize, walkEnd, cut, flaws).Walk();
            if (!broken.empty())
                return TFormatEnd::Broken(broken, bkOnePlace);
            ++track;
        }
        if (cut)
            return flaws.Judge(unsettled);
        offset = bodyEnd;
    }
    return flaws.Judge(TFormatEnd::Ends(offset));
}

} // namespace cofferly
