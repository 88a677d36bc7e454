/*
 * Walks a cpio archive entry by entry up to its trailer, and reports where it ends or the first
 * thing that does not hold. The first header fixes the form for all later ones. Each round steps
 * offset by the entry's End and reloads header from there, so the two must change together. One
 * budget of checksummed bytes serves all entries.
 */
#include "CpioReader.h"

#include "CpioHeader.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>
#include <numeric>

namespace cofferly {
namespace {

constexpr std::int64_t PadBlock = 512;
// Eleven characters, because an entry's name size counts the NUL too.
constexpr std::string_view TrailerName{"TRAILER!!!\0", 11};
constexpr std::int64_t ReadPiece = 64 * 1024;

bool IsBinary(TCpioForm form) {
    return form == TCpioForm::cfBinaryLittle || form == TCpioForm::cfBinaryBig;
}

// The sum of count bytes of output at offset, as cpio adds them.
std::uint32_t ByteSum(TFinishedOutput& output, std::int64_t offset, std::int64_t count) {
    // Wraps modulo 2^32, the width of the checksum it is compared with.
    std::uint32_t sum = 0;
    while (count > 0) {
        const std::vector<std::uint8_t> piece =
            BytesAt(output, offset, static_cast<std::size_t>(std::min(count, ReadPiece)));
        // Without this, a read that yields nothing would keep count above 0 and loop forever.
        if (piece.empty())
            break;
        sum = std::accumulate(piece.begin(), piece.end(), sum);
        offset += static_cast<std::int64_t>(piece.size());
        count -= static_cast<std::int64_t>(piece.size());
    }
    return sum;
}

// Behind the trailer at end, or behind the NUL padding that runs from there to a block's end.
std::int64_t PaddedEnd(TFinishedOutput& output, std::int64_t end) {
    // An end of 1000 gives 1024; an end already on a boundary gives itself and an empty padding.
    const std::int64_t boundary = (end + PadBlock - 1) / PadBlock * PadBlock;
    const std::vector<std::uint8_t> padding =
        BytesAt(output, end, static_cast<std::size_t>(boundary - end));
    const bool padded =
        static_cast<std::int64_t>(padding.size()) == boundary - end &&
        std::all_of(padding.begin(), padding.end(), [](std::uint8_t byte) { return byte == 0; });
    return padded ? boundary : end;
}

} // namespace

TFormatEnd TCpioReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    std::vector<std::uint8_t> header = BytesAt(output, 0, CpioLongestHeader);
    const std::optional<TCpioForm> form = CpioFormOf(header);
    if (!form)
        return TFormatEnd::Other();
    const std::span<const TMagic> magic = CpioMagic(*form);
    std::int64_t budget = DecodeLimit(read);
    for (std::int64_t offset = 0;;) {
        // The first header has passed this already, so it fails only for later ones, as when the
        // output ends without a trailer.
        if (!HoldsMagic(magic, header))
            return TFormatEnd::Broken("header magic",
                                      MagicGarbled(magic, header) ? bkMagic : bkOnePlace);
        const std::optional<TCpioEntry> entry = ParseCpioHeader(*form, header);
        // End includes the padding behind the data, so an entry with its padding cut off does not
        // fit.
        const bool fits = entry && offset + entry->End <= output.Size();
        if (offset == 0 && IsBinary(*form) && !fits)
            return TFormatEnd::Other();
        if (!entry)
            return TFormatEnd::Broken("header field", bkOnePlace);
        if (!fits)
            return TFormatEnd::Broken("file size", bkOnePlace);
        // An entry is summed whole once any budget is left: with 10 bytes left, 1000 bytes of data
        // are still compared and the budget drops to -990.
        if (entry->Checksum && budget > 0) {
            if (ByteSum(output, offset + entry->DataStart, entry->DataSize) != *entry->Checksum)
                return TFormatEnd::Broken("data checksum", bkCheckValue);
            budget -= entry->DataSize;
        }
        const std::vector<std::uint8_t> name =
            BytesAt(output, offset + entry->NameStart, static_cast<std::size_t>(entry->NameSize));
        offset += entry->End;
        if (HoldsBytes(name, 0, TrailerName) && name.size() == TrailerName.size())
            return TFormatEnd::Ends(PaddedEnd(output, offset));
        header = BytesAt(output, offset, CpioLongestHeader);
    }
}

} // namespace cofferly
