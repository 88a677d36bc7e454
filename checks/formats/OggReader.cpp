#include "OggReader.h"

#include "BitCrc.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace cofferly {
namespace {

// Every page's capture pattern is the file's magic.
constexpr std::string_view Capture = OggMagic[0].Bytes;
constexpr std::size_t HeaderSize = 27;
constexpr std::size_t MaxSegments = 255;
constexpr std::size_t CrcAt = 22;
constexpr std::uint8_t BeginsStream = 0x02;
constexpr std::uint8_t EndsStream = 0x04;
constexpr std::int64_t CheckedHead = 1 << 20;
constexpr std::int64_t CheckedTail = 64 * 1024;

// How many bytes of the capture pattern head holds at their place.
std::size_t CaptureBytes(std::span<const std::uint8_t> head) {
    std::size_t same = 0;
    for (std::size_t i = 0; i < Capture.size() && i < head.size(); ++i)
        same += head[i] == static_cast<std::uint8_t>(Capture[i]);
    return same;
}

// Whether the page's stored CRC is that of its bytes with the CRC field zeroed.
bool CrcHolds(std::vector<std::uint8_t>& page) {
    static const TBitCrc crc(32, 0x04C11DB7);
    const std::uint32_t stored = LittleEndian32(std::span(page).subspan(CrcAt));
    std::fill_n(page.begin() + CrcAt, 4, 0);
    return crc.Update(0, page) == stored;
}

} // namespace

TFormatEnd TOggReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (CaptureBytes(BytesAt(output, 0, Capture.size())) != Capture.size())
        return TFormatEnd::Other();
    const std::int64_t size = output.Size();
    std::set<std::uint32_t> open;
    std::int64_t offset = 0;
    for (;;) {
        const std::vector<std::uint8_t> header = BytesAt(output, offset, HeaderSize + MaxSegments);
        const bool inFill = offset >= read.FillStart;
        // Every stream begun has ended: what follows is a chained stream or not Ogg at all.
        const bool between = offset > 0 && open.empty();
        if (header.size() < HeaderSize || CaptureBytes(header) != Capture.size()) {
            if (inFill || between)
                return TFormatEnd::Ends(offset);
            // A capture pattern a mistyped key byte changed; anything else is data after pages
            // of a stream that was never ended.
            return CaptureBytes(header) >= 2 ? TFormatEnd::Broken("capture pattern", bkMagic)
                                             : TFormatEnd::Ends(size, ecUnsettled);
        }
        const std::size_t segments = header[HeaderSize - 1];
        if (header[4] != 0 || header.size() < HeaderSize + segments)
            return inFill || between ? TFormatEnd::Ends(offset)
                                     : TFormatEnd::Broken("page header", bkOnePlace);
        const auto table = std::span(header).subspan(HeaderSize, segments);
        const std::int64_t pageEnd = offset + static_cast<std::int64_t>(HeaderSize + segments) +
                                     std::accumulate(table.begin(), table.end(), std::int64_t{0});
        if (pageEnd > size)
            return inFill || between ? TFormatEnd::Ends(offset)
                                     : TFormatEnd::Ends(size, ecUnsettled);
        if (read.Verify || offset < CheckedHead || pageEnd + CheckedTail > read.FillStart) {
            std::vector<std::uint8_t> page =
                BytesAt(output, offset, static_cast<std::size_t>(pageEnd - offset));
            if (!CrcHolds(page))
                return inFill || between ? TFormatEnd::Ends(offset)
                                         : TFormatEnd::Broken("page CRC", bkCheckValue);
        }
        const std::uint32_t serial = LittleEndian32(std::span(header).subspan(14));
        if ((header[5] & BeginsStream) != 0)
            open.insert(serial);
        if ((header[5] & EndsStream) != 0)
            open.erase(serial);
        offset = pageEnd;
    }
}

} // namespace cofferly
