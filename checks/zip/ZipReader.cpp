#include "ZipReader.h"

#include "ZipCut.h"
#include "ZipFormat.h"
#include "ZipStructure.h"
#include "checks/OutputBytes.h"
#include "checks/OutputTail.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>
#include <optional>

namespace cofferly {
namespace {

// Whether the output shows a ZIP archive's parts: a local header at its start, or a central
// directory header or an end record in its tail, as an archive behind a program (a
// self-extractor) has. Bytes that show none are another kind of file.
bool ShowsZipParts(TFinishedOutput& output, const TOutputTail& tail) {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, ZipMagic[0].Bytes.size());
    if (HoldsMagic(ZipMagic, head) || HoldsMagic(EmptyZipMagic, head))
        return true;
    const auto holds = [&](std::string_view part) {
        return std::search(tail.Bytes.begin(), tail.Bytes.end(), part.begin(), part.end(),
                           [](std::uint8_t b, char c) {
                               return b == static_cast<std::uint8_t>(c);
                           }) != tail.Bytes.end();
    };
    return holds(CentralHeader::Signature) || holds(EndRecord::Signature);
}

} // namespace

TFormatEnd TZipReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const TOutputTail tail = ReadTail(output);
    const std::optional<TZipLayout> layout = FindZipArchive(output, tail, read.FillStart);
    if (!layout)
        return ShowsZipParts(output, tail)
                   ? TFormatEnd::Broken("end record or central directory", bkOnePlace)
                   : TFormatEnd::Other();
    if (!EntriesIntact(output, *layout, DecodeLimit(read)))
        return TFormatEnd::Broken("entry data or its CRC", bkCheckValue);
    return TFormatEnd::Ends(ZipCut(*layout, read.FillStart, tail.End()));
}

} // namespace cofferly
