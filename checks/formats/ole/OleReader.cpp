/*
 * Judges a compound file in stages, each relying on the one before: signature, header, FAT, then
 * directory. Without the signature the output is reported as Other; after it, a failed stage is
 * Broken.
 */
#include "OleReader.h"

#include "OleDirectory.h"
#include "OleFat.h"
#include "OleHeader.h"

#include <algorithm>
#include <limits>

namespace cofferly {

TFormatEnd TOleReader::Read(TFinishedOutput& output, const TFormatRead&) const {
    if (!StartsAsOle(output))
        return TFormatEnd::Other();
    const std::optional<TOleHeader> header = ReadOleHeader(output);
    if (!header)
        return TFormatEnd::Broken("header fields", bkOnePlace);
    const std::int64_t size = output.Size();
    // Leaves out the header's room and rounds up, so a sector cut short still counts: 2000 bytes
    // with 512-byte sectors give 3.
    const std::int64_t sectors =
        (size - header->SectorSize + header->SectorSize - 1) / header->SectorSize;
    const auto sectorsInOutput = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(sectors, 0, std::numeric_limits<std::uint32_t>::max()));
    const std::optional<TOleFat> fat = TOleFat::Read(output, *header, sectorsInOutput);
    if (!fat)
        return TFormatEnd::Broken("allocation table", bkOnePlace);
    TFlawSpread flaws;
    if (!TOleDirectory(output, *header, *fat).IsWhole(flaws))
        return TFormatEnd::Broken("directory", bkOnePlace);
    const std::uint32_t inUse = fat->SectorsInUse();
    if (inUse == 0 || fat->UsesSectorsPastTheOutput())
        return flaws.Judge(TFormatEnd::Ends(size, ecUnsettled));
    // A last sector cut short would put the end past the output, hence the min: 3 sectors in use
    // end at 2048, but at 2000 in an output of that size.
    return flaws.Judge(TFormatEnd::Ends(std::min(header->SectorOffset(inUse), size)));
}

} // namespace cofferly
