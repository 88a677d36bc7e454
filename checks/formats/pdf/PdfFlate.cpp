/*
 * Inflates a zlib stream inside a PDF piece by piece and tells how it ended. The header and the
 * Adler-32 are checked here, because the inflater works on the raw deflate data behind the header.
 * Each decoded stretch updates the running Adler-32 and then goes to the sink; once the deflate
 * data ends, Trailer compares that sum with the bytes behind it.
 */
#include "PdfFlate.h"

#include "PdfText.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/Zlib.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <zlib.h>

namespace cofferly {
namespace {

constexpr std::size_t ZlibHeaderSize = 2;
constexpr std::size_t Adler32Size = 4;
constexpr std::size_t EndLook = 16;
constexpr std::int64_t Piece = 16 * 1024;
constexpr int Deflated = 8;
constexpr std::uint8_t PresetDictionary = 0x20;

// What follows the deflate data's end at at: its Adler-32, or "endstream" where it was left out.
TPdfFlate Trailer(TFinishedOutput& output, std::int64_t at, uLong adler) {
    const std::vector<std::uint8_t> bytes = BytesAt(output, at, Adler32Size + EndLook);
    if (bytes.size() >= Adler32Size && BigEndian32(bytes) == adler)
        return pfWhole;
    const std::string_view text = PdfAsText(bytes);
    return text.substr(SkipPdfSpace(text, 0)).starts_with("endstream") ? pfNoAdler32 : pfAdler32Off;
}

} // namespace

TPdfFlateRead InflatePdfStream(TFinishedOutput& output, std::int64_t data, std::int64_t room,
                               std::int64_t limit,
                               const std::function<void(std::span<const std::uint8_t>)>& sink) {
    const std::vector<std::uint8_t> header = BytesAt(output, data, ZlibHeaderSize);
    TPdfFlateRead read{pfCorrupt, static_cast<std::int64_t>(header.size()), 0};
    // The low four bits of the first byte name the method, and both bytes read as one big-endian
    // number must divide by 31: 0x78 0x9C is 30876, or 31 times 996.
    if (header.size() < ZlibHeaderSize || (header[0] & 0x0F) != Deflated ||
        BigEndian16(header) % 31 != 0)
        return read;
    const std::unique_ptr<TDecoder> inflater = MakeInflater(dwRaw);
    if ((header[1] & PresetDictionary) != 0 || !inflater->Start())
        return {pfUnjudged, read.Read, 0};
    uLong adler = adler32(0, nullptr, 0);
    const auto keep = [&](std::span<const std::uint8_t> bytes) {
        adler = adler32(adler, bytes.data(), static_cast<uInt>(bytes.size()));
        if (sink)
            sink(bytes);
    };
    for (std::int64_t at = data + static_cast<std::int64_t>(ZlibHeaderSize);;) {
        // The header bytes already count against room, so want can be zero or less, and then
        // nothing is read.
        const std::int64_t want = std::min(Piece, room - read.Read);
        const std::vector<std::uint8_t> piece =
            want > 0 ? BytesAt(output, at, static_cast<std::size_t>(want))
                     : std::vector<std::uint8_t>{};
        if (piece.empty())
            return {pfShort, read.Read, inflater->Decoded()};
        const TDecodeStep step = inflater->Decode(piece, {limit, keep});
        // Moves by what the inflater took, not by the piece's size, so bytes it left are read
        // again in the next piece.
        at += static_cast<std::int64_t>(step.Taken);
        read.Read += static_cast<std::int64_t>(step.Taken);
        read.Decoded = inflater->Decoded();
        // Tested before the limit, so data that ends just as the limit is reached is still judged
        // by its Adler-32.
        if (step.Status == dsEnded)
            return {Trailer(output, at, adler), read.Read + static_cast<std::int64_t>(Adler32Size),
                    read.Decoded};
        if (step.Status == dsBroken)
            return {pfCorrupt, read.Read, read.Decoded};
        if (step.Status == dsUnjudged)
            return {pfUnjudged, read.Read, read.Decoded};
        if (read.Decoded >= limit)
            return {pfCut, read.Read, read.Decoded};
        // Without progress the next round would read the same piece again, without end.
        if (step.Taken == 0)
            return {pfUnjudged, read.Read, read.Decoded};
    }
}

} // namespace cofferly
