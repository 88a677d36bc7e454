#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace cofferly {

// Whether bytes read as text: UTF-16 behind its byte-order mark, or text of single bytes (ASCII,
// UTF-8, Windows-1252, Latin-1, any 8-bit code page) with few control characters. Tab, line
// ends, form feed, backspace (the overstrike of formatted manual pages) and escape (terminal
// colours) are text. Noise, as a wholly wrong lock string leaves any file, holds a control
// character in about every ninth byte; text with a mistyped lock string holds few more than
// its own, since one byte in every few changes and few of those become controls.
bool LooksLikeText(std::span<const std::uint8_t> bytes);

// How much of a file's start LooksLikeText is given.
inline constexpr std::size_t TextSniffSize = 64 * 1024;

} // namespace cofferly
