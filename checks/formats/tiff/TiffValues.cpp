/*
 * Reads the SHORT, LONG and IFD values of a directory entry one at a time, from the entry's own
 * four bytes or from elsewhere in the output. The size looked up for the type decides where the
 * values lie, how far a read goes and how its bytes are decoded.
 */
#include "TiffValues.h"

#include "checks/ByteOrder.h"

#include <algorithm>

namespace cofferly {
namespace {

// BYTE, ASCII, SHORT, LONG, RATIONAL, SBYTE, UNDEFINED, SSHORT, SLONG, SRATIONAL, FLOAT, DOUBLE,
// IFD: types 1 to 13.
constexpr std::array<std::uint32_t, 14> TypeSizes{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
constexpr std::uint32_t InlineSize = 4;

} // namespace

std::optional<std::uint32_t> TiffTypeSize(std::uint16_t type) {
    if (type == 0 || type >= TypeSizes.size())
        return std::nullopt;
    return TypeSizes[type];
}

std::uint32_t TTiffOrder::Number(const std::uint8_t* bytes, std::uint32_t size) const {
    const std::span<const std::uint8_t> number(bytes, size);
    if (size == 2)
        return littleEndian_ ? LittleEndian16(number) : BigEndian16(number);
    return littleEndian_ ? LittleEndian32(number) : BigEndian32(number);
}

// The four value bytes are taken as an offset even when they hold the values themselves; Next then
// leaves the cursor alone.
TTiffValues::TTiffValues(TFinishedOutput& output, const TTiffOrder& order, const TTiffEntry& entry)
    : order_(order), entry_(entry), size_(TiffTypeSize(entry.Type).value_or(0)),
      cursor_(output, order.Number(entry.Value.data(), InlineSize)) {}

std::optional<std::uint32_t> TTiffValues::Next() {
    if (taken_ >= entry_.Count)
        return std::nullopt;
    // Count comes from the file, so the product is taken in 64 bits. Two SHORTs (4 bytes) sit in
    // the entry, three (6 bytes) are stored apart.
    const bool inlined = std::uint64_t{size_} * entry_.Count <= InlineSize;
    std::array<std::uint8_t, InlineSize> bytes{};
    if (inlined)
        std::copy_n(entry_.Value.begin() + taken_ * size_, size_, bytes.begin());
    else if (!cursor_.ReadInto(std::span(bytes).first(size_)))
        return std::nullopt;
    ++taken_;
    return order_.Number(bytes.data(), size_);
}

} // namespace cofferly
