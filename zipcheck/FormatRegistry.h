#pragma once

#include "FormatReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cofferly {

// One kind of file the format check knows: its name in messages, the name suffixes it goes by
// (compared in any letter case), the bytes it starts with, and its reader.
struct TFormatKind {
    std::string_view Kind;
    std::span<const std::string_view> Suffixes;
    std::span<const std::uint8_t> Magic;
    const TFormatReader& Reader;
};

// The kind whose magic bytes head starts with, or null.
const TFormatKind* FormatKindByContent(std::span<const std::uint8_t> head);
// The kind whose suffix path ends in, or null.
const TFormatKind* FormatKindByName(const std::string& path);

// Enough of an output's head to match every kind's magic bytes.
inline constexpr std::size_t FormatHeadSize = 8;

} // namespace cofferly
