#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cofferly {

// Converts UTF-8 text to Windows-1252 bytes; nullopt when a character has no such byte or the
// text is not valid UTF-8.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

} // namespace cofferly
