#pragma once

#include <cstddef>
#include <string>

namespace cofferly {

// The longest lock string line read from a descriptor, without its line end.
inline constexpr std::size_t MaxLineLength = 64 * 1024;

// Reads fd in chunks up to its first line end ("\n", or "\r\n") and returns the text before it;
// at the end of the input, whatever came before it. What follows the line in the same chunk is
// read but not used. A stop signal interrupts the wait at any moment and throws EStopped; a
// failed read throws std::system_error, and a line longer than MaxLineLength throws
// ELineTooLong without reading further.
std::string ReadLine(int fd);

class ELineTooLong {};

} // namespace cofferly
