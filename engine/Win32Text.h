#pragma once

#include <string>
#include <string_view>

namespace cofferly {

// The program keeps text and paths as UTF-8; Windows takes and gives them as UTF-16. Bytes that
// are not UTF-8, and UTF-16 with unpaired surrogates, become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The form of path that Windows opens whatever its length: made absolute and tidied, then marked
// with \\?\ (\\?\UNC\ for a share), which lifts the limit of 260 characters. A device name (NUL,
// CON) and a path marked already stay as they are.
std::wstring WidePath(const std::string& path);

} // namespace cofferly
