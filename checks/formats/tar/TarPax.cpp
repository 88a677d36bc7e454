/*
 * Finds the "size" record in a pax extended header. PaxSize reads the header in one piece and
 * steps from record to record by their stated lengths, with Decimal parsing both those lengths and
 * the size itself.
 */
#include "TarPax.h"

#include "checks/OutputBytes.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace cofferly {
namespace {

// The most of an extended header that is read: real ones hold a few paths and times.
constexpr std::uint64_t MaxPaxHeader = 1024 * 1024;

// The whole text must be digits: empty text, a sign, trailing characters or a number over 64 bits
// give nothing.
std::optional<std::uint64_t> Decimal(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::uint64_t> PaxSize(TFinishedOutput& output, std::int64_t offset,
                                     std::uint64_t count) {
    if (count > MaxPaxHeader)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes =
        BytesAt(output, offset, static_cast<std::size_t>(count));
    const std::string_view records(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<std::uint64_t> size;
    for (std::size_t at = 0; at < records.size();) {
        const std::size_t space = records.find(' ', at);
        if (space == std::string_view::npos)
            break;
        const std::optional<std::uint64_t> length = Decimal(records.substr(at, space - at));
        // LENGTH counts the whole record, its own digits, the space and the newline included: "13
        // size=1234\n" is 13 bytes. The bounds are tested before the last byte is looked at.
        if (!length || *length < space - at + 2 || *length > records.size() - at ||
            records[at + *length - 1] != '\n')
            break;
        const std::string_view record = records.substr(space + 1, at + *length - 1 - (space + 1));
        const std::size_t equals = record.find('=');
        if (equals != std::string_view::npos && record.substr(0, equals) == "size")
            size = Decimal(record.substr(equals + 1));
        at += *length;
    }
    return size;
}

} // namespace cofferly
