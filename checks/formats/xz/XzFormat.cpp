/*
 * Judges the fixed-size ends of an xz stream from bytes already read. Each size test comes first,
 * since the subspans behind it need all 12 bytes.
 */
#include "XzFormat.h"

#include "checks/ByteOrder.h"
#include "checks/Crc32.h"

namespace cofferly {
namespace {

bool FlagsHold(std::span<const std::uint8_t> flags) {
    return flags[0] == 0 && (flags[1] & 0xF0) == 0;
}

bool CrcHolds(std::span<const std::uint8_t> covered, std::span<const std::uint8_t> crc) {
    return Crc32Of(covered) == LittleEndian32(crc);
}

} // namespace

bool XzHeadHolds(std::span<const std::uint8_t> head) {
    return head.size() >= XzHeadSize && HoldsMagic(XzMagic, head) &&
           FlagsHold(head.subspan(6, 2)) && CrcHolds(head.subspan(6, 2), head.subspan(8, 4));
}

bool XzFooterHolds(std::span<const std::uint8_t> footer) {
    return footer.size() >= XzFooterSize && footer[10] == 'Y' && footer[11] == 'Z' &&
           FlagsHold(footer.subspan(8, 2)) && CrcHolds(footer.subspan(4, 6), footer.subspan(0, 4));
}

std::int64_t XzCheckSize(std::uint8_t flags) {
    // Types 0, 1-3, 4-6, 7-9, 10-12 and 13-15 take 0, 4, 8, 16, 32 and 64 bytes.
    const int type = flags & 0x0F;
    // Type 4 gives 4 << 1 = 8 and type 10 gives 4 << 3 = 32. Type 0 is split off because (0 - 1) /
    // 3 truncates to 0 and would give 4.
    return type == 0 ? 0 : std::int64_t{4} << ((type - 1) / 3);
}

} // namespace cofferly
