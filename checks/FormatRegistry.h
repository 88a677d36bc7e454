#pragma once

#include "FormatReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cofferly {

// Bytes a kind of file holds at a fixed offset from its start.
struct TMagic {
    std::size_t At = 0;
    std::string_view Bytes;
};

// How sure the check is that a wrong lock string does not pass unseen, for a kind.
enum class TCatchStrength {
    csCheckValues, // check values (CRCs, checksums) spread over the file: every typo caught
    csStructure,   // sizes, offsets and markers spread over the file: most typos caught
    csSome,        // structure that catches a wholly wrong lock string and some typos, not most
};
using enum TCatchStrength;

// One kind of file the format check knows: its name in messages, the name suffixes it goes by
// (compared in any letter case), the bytes it holds at fixed offsets (all of them), its reader,
// and how sure that reader is of a wrong lock string. A kind with several magic forms (TIFF's two
// byte orders) has a row for each, with the same name and reader.
struct TFormatKind {
    std::string_view Kind;
    std::span<const std::string_view> Suffixes;
    std::span<const TMagic> Magic;
    const TFormatReader& Reader;
    TCatchStrength Catches = csStructure;
};

// Every row, in the order they are matched.
std::span<const TFormatKind> FormatKinds();
// The first kind whose magic bytes head holds, or null.
const TFormatKind* FormatKindByContent(std::span<const std::uint8_t> head);
// The first kind whose suffix path ends in, or null.
const TFormatKind* FormatKindByName(const std::string& path);
// Whether head holds each of kind's magic bytes.
bool HoldsMagic(const TFormatKind& kind, std::span<const std::uint8_t> head);

// Enough of an output's head to match every kind's magic bytes (a tar archive's sit at 257).
inline constexpr std::size_t FormatHeadSize = 512;

} // namespace cofferly
