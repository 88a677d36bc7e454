/*
 * Builds the table that lets a CRC take in a whole byte per step, and runs it over spans.
 */
#include "BitCrc.h"

namespace cofferly {

// Width runs from 8 to 32: below 8 the shifts by width - 8 would be negative, and at 32 the mask
// is spelled out because 1u << 32 is undefined.
TBitCrc::TBitCrc(int width, std::uint32_t polynomial)
    : width_(width), mask_(width == 32 ? 0xFFFFFFFFu : (1u << width) - 1) {
    const std::uint32_t top = 1u << (width - 1);
    for (std::uint32_t byte = 0; byte < table_.size(); ++byte) {
        std::uint32_t crc = byte << (width - 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & top) != 0 ? (crc << 1) ^ polynomial : crc << 1;
        table_[byte] = crc & mask_;
    }
}

std::uint32_t TBitCrc::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) const {
    for (const std::uint8_t byte : bytes)
        crc = Update(crc, byte);
    return crc;
}

} // namespace cofferly
