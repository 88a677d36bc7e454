#pragma once

#include <string>

namespace cofferly {

// Reads fd up to its first line end ("\n", or "\r\n") and returns the text before it; at the end
// of the input, whatever came before it. Reads byte by byte, so nothing after the line is taken
// from a descriptor that others go on reading. A stop signal interrupts the wait at any moment
// and throws EStopped; a failed read throws std::system_error.
std::string ReadLine(int fd);

} // namespace cofferly
