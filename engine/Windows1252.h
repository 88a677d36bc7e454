#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cofferly {

// Converts UTF-8 text to Windows-1252 bytes, one byte per character; nullopt when a character has
// no such byte (the C1 controls U+0080 to U+009F among them) or the text is not valid UTF-8.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// The character a Windows-1252 byte stands for. The five bytes the code page leaves undefined
// read as the C1 control character of the same number.
char32_t Windows1252ToCharacter(std::uint8_t byte);

} // namespace cofferly
