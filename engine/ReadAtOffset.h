#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace cofferly {

// Reads up to into.size() bytes at offset of an open file, going on after short reads; fewer
// only where the file ends. Never moves where the file is read or written next. Throws
// EInOutError naming path.
#ifdef _WIN32
std::size_t ReadAtOffset(HANDLE file, std::int64_t offset, std::span<std::uint8_t> into,
                         const std::string& path);
#else
std::size_t ReadAtOffset(int fd, std::int64_t offset, std::span<std::uint8_t> into,
                         const std::string& path);
#endif

} // namespace cofferly
