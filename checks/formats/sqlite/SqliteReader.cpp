#include "SqliteReader.h"

#include "SqliteTrees.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <limits>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 100;
constexpr std::uint32_t LeastUsableSize = 480;
// Pages read without --verify: a MiB of the usual 4 KiB pages.
constexpr std::uint32_t PageBudget = 256;

// The page size the header gives, or 0 when it is none SQLite writes.
std::uint32_t PageSize(std::span<const std::uint8_t> header) {
    const std::uint32_t field = BigEndian16(header, 16);
    const std::uint32_t size = field == 1 ? 65536 : field;
    const bool powerOfTwo = (size & (size - 1)) == 0;
    return powerOfTwo && size >= 512 && size <= 65536 ? size : 0;
}

// The fields SQLite refuses to open a database over: a read version it cannot read, payload
// fractions other than 64/32/32; and a schema format and text encoding none it writes. The write
// version is not among them: a newer one only makes the database read-only.
bool HasFixedFields(std::span<const std::uint8_t> header) {
    const auto between = [](std::uint32_t value, std::uint32_t low, std::uint32_t high) {
        return value >= low && value <= high;
    };
    const std::uint32_t schemaFormat = BigEndian32(header, 44);
    const std::uint32_t encoding = BigEndian32(header, 56);
    return between(header[19], 1, 2) && header[21] == 64 && header[22] == 32 && header[23] == 32 &&
           schemaFormat <= 4 && encoding <= 3 && (encoding != 0 || schemaFormat == 0);
}

} // namespace

TFormatEnd TSqliteReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (header.size() < HeaderSize || !HoldsMagic(SqliteMagic, header))
        return TFormatEnd::Other();
    const std::uint32_t pageSize = PageSize(header);
    if (pageSize == 0 || pageSize < header[20] + LeastUsableSize)
        return TFormatEnd::Broken("page size", bkOnePlace);
    if (!HasFixedFields(header))
        return TFormatEnd::Broken("header fields", bkOnePlace);
    const std::int64_t size = output.Size();
    const std::uint32_t headerPages = BigEndian32(header, 28);
    const bool sizeValid = headerPages != 0 && BigEndian32(header, 24) == BigEndian32(header, 92);
    const std::int64_t end = std::int64_t{headerPages} * pageSize;
    const auto pagesInOutput = static_cast<std::uint32_t>(
        std::min<std::int64_t>(size / pageSize, std::numeric_limits<std::uint32_t>::max()));
    const TSqliteGeometry geometry{pageSize, pageSize - header[20],
                                   sizeValid ? std::min(headerPages, pagesInOutput)
                                             : pagesInOutput};
    const std::uint32_t budget = read.Verify ? geometry.PageCount : PageBudget;
    TSqliteTrees trees(output, geometry, budget);
    if (geometry.PageCount == 0)
        return TFormatEnd::Broken("page count", bkOnePlace);
    if (!trees.AreWhole())
        return TFormatEnd::Broken("b-tree page", bkOnePlace);
    if (!trees.FreelistIsWhole(BigEndian32(header, 32), BigEndian32(header, 36)))
        return TFormatEnd::Broken("freelist", bkOnePlace);
    if (!sizeValid || end > size)
        return TFormatEnd::Ends(size, ecUnsettled);
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
