#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace cofferly {

// A CRC of up to 32 bits computed most significant bit first, without reflection or a final
// inversion, as Ogg pages, FLAC frames and MPEG audio frames keep theirs. One table of 256
// entries per polynomial.
class TBitCrc {
public:
    TBitCrc(int width, std::uint32_t polynomial);

    // The CRC of bytes, continuing from crc.
    std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) const;
    std::uint32_t Update(std::uint32_t crc, std::uint8_t byte) const {
        const auto index = static_cast<std::uint8_t>((crc >> (width_ - 8)) ^ byte);
        return ((crc << 8) ^ table_[index]) & mask_;
    }

private:
    int width_;
    std::uint32_t mask_;
    std::array<std::uint32_t, 256> table_{};
};

} // namespace cofferly
