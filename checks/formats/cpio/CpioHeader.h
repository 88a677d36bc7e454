#pragma once

#include "checks/Magic.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// The magic of cpio's header forms: "new" (SVR4) with and without a checksum, "old" portable
// ASCII, and old binary in either byte order.
inline constexpr std::array<TMagic, 1> CpioNewMagic{{{0, "070701"}}};
inline constexpr std::array<TMagic, 1> CpioCrcMagic{{{0, "070702"}}};
inline constexpr std::array<TMagic, 1> CpioOdcMagic{{{0, "070707"}}};
inline constexpr std::array<TMagic, 1> CpioBinaryLittleMagic{{{0, "\xC7\x71"}}};
inline constexpr std::array<TMagic, 1> CpioBinaryBigMagic{{{0, "\x71\xC7"}}};

enum class TCpioForm { cfNew, cfCrc, cfOdc, cfBinaryLittle, cfBinaryBig };

// The longest header of any form: the new forms' 110 bytes.
inline constexpr std::size_t CpioLongestHeader = 110;

// The form whose magic head starts with, or nothing.
std::optional<TCpioForm> CpioFormOf(std::span<const std::uint8_t> head);
// The magic of a form.
std::span<const TMagic> CpioMagic(TCpioForm form);

// One entry's header, with the offsets of what follows it counted from the header's start.
struct TCpioEntry {
    // Where the name starts and ends (behind its NUL), and where the data starts and ends, each
    // behind the padding the form puts after it.
    std::int64_t NameStart = 0;
    std::int64_t NameSize = 0;
    std::int64_t DataStart = 0;
    std::int64_t DataSize = 0;
    std::int64_t End = 0;
    // The sum of the data's bytes, in the form that has one, for a regular file (cpio leaves it 0
    // for the target a symbolic link holds as its data).
    std::optional<std::uint32_t> Checksum;
};

// Parses the header of form at the start of bytes; nothing when its numbers are not written as
// the form writes them, or the name is empty.
std::optional<TCpioEntry> ParseCpioHeader(TCpioForm form, std::span<const std::uint8_t> bytes);

} // namespace cofferly
