/*
 * Converts between Windows ticks and seconds with nanoseconds since 1970, and builds a file's
 * identity from the 32-bit halves that Windows reports.
 */
#include "Win32Identity.h"

namespace cofferly {
namespace {

// Ticks from 1601-01-01 to 1970-01-01, and ticks in a second.
constexpr std::int64_t TicksTo1970 = 116444736000000000;
constexpr std::int64_t TicksPerSecond = 10000000;

} // namespace

TFileTime FileTimeFromTicks(std::int64_t ticks) {
    const std::int64_t since1970 = ticks - TicksTo1970;
    std::int64_t seconds = since1970 / TicksPerSecond;
    std::int64_t rest = since1970 % TicksPerSecond;
    // Division truncates toward zero, so a time before 1970 needs a borrow to keep the nanoseconds
    // from going negative: one tick before gives second -1 and 999999900 ns.
    if (rest < 0) {
        --seconds;
        rest += TicksPerSecond;
    }
    return {seconds, static_cast<std::int32_t>(rest * 100)};
}

TFileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    const std::int64_t written =
        (static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime;
    return {info.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, 0600,
            FileTimeFromTicks(written)};
}

FILETIME TicksOf(const TFileTime& time) {
    // The result holds whole ticks, so the last two digits of the nanoseconds are dropped: 250
    // becomes 2 ticks.
    const auto ticks = static_cast<std::uint64_t>(time.Seconds * TicksPerSecond +
                                                  time.Nanoseconds / 100 + TicksTo1970);
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

} // namespace cofferly
