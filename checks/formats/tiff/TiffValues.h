#pragma once

#include "checks/OutputCursor.h"

#include <array>
#include <cstdint>
#include <optional>

namespace cofferly {

// One directory entry of a TIFF file, as stored.
struct TTiffEntry {
    std::uint16_t Tag = 0;
    std::uint16_t Type = 0;
    std::uint32_t Count = 0;
    // The value itself when it fits in four bytes, else its offset.
    std::array<std::uint8_t, 4> Value{};
};

// The byte size of one value of a TIFF type; nothing for a type TIFF does not define.
std::optional<std::uint32_t> TiffTypeSize(std::uint16_t type);

// Reads numbers in a TIFF file's byte order.
class TTiffOrder {
public:
    explicit TTiffOrder(bool littleEndian) : littleEndian_(littleEndian) {}

    // The SHORT (size 2) or LONG (size 4) at bytes.
    std::uint32_t Number(const std::uint8_t* bytes, std::uint32_t size) const;

private:
    bool littleEndian_;
};

// An entry's unsigned short or long values one after another, from the entry itself or from the
// output where they are stored apart.
class TTiffValues {
public:
    TTiffValues(TFinishedOutput& output, const TTiffOrder& order, const TTiffEntry& entry);

    // Whether the values are numbers this reads: SHORT, LONG or IFD.
    bool Numbers() const { return size_ == 2 || size_ == 4; }
    // The next value; nothing after the last or where the output ends.
    std::optional<std::uint32_t> Next();

private:
    const TTiffOrder& order_;
    const TTiffEntry& entry_;
    std::uint32_t size_;
    std::uint32_t taken_ = 0;
    TOutputCursor cursor_;
};

} // namespace cofferly
