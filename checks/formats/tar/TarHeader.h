#pragma once

#include "checks/Magic.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cofferly {

// A tar archive's unit: every header, member's data and end marker fills whole blocks of this.
inline constexpr std::int64_t TarBlockSize = 512;

// The magic field of a header block in its two forms: POSIX ustar's, with its version "00", and
// GNU tar's. Old v7 headers have none.
inline constexpr std::array<TMagic, 2> TarPosixMagic{
    {{257, std::string_view("ustar\0", 6)}, {263, "00"}}};
inline constexpr std::array<TMagic, 1> TarGnuMagic{{{257, std::string_view("ustar  \0", 8)}}};

// The fields of a tar header block the walk needs.
struct TTarHeader {
    static constexpr std::size_t TypeAt = 156;

    // Whether the block's checksum field holds the sum of its bytes, with the field itself
    // counted as spaces: as unsigned bytes, or as signed ones as some old writers summed them.
    static bool ChecksumMatches(std::span<const std::uint8_t> block);
    // The size field: octal digits, or a big-endian number behind a 0x80 byte (GNU's base 256
    // for sizes over 8 GiB); nothing when it is neither or negative.
    static std::optional<std::uint64_t> Size(std::span<const std::uint8_t> block);
    // Whether a GNU sparse member's header has extension blocks of its map behind it.
    static bool HasSparseExtension(std::span<const std::uint8_t> block);
    // Whether a sparse map extension block has another behind it.
    static bool ExtensionContinues(std::span<const std::uint8_t> block);
    // Whether the magic field starts with "ustar", as both forms' do, whatever follows.
    static bool HasUstarMagic(std::span<const std::uint8_t> block);
    // Whether the numeric fields (mode to checksum) are nearly all octal digits, spaces and NULs,
    // as a v7 header's are even with a few of its bytes changed, and no text's or noise's are.
    static bool HasOctalFields(std::span<const std::uint8_t> block);
};

} // namespace cofferly
