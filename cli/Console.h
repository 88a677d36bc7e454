#pragma once

#include <string_view>

namespace cofferly {

// True when fd is a terminal; on Windows a console (the NUL device, which the C runtime counts
// as a terminal too, is not).
bool IsTerminal(int fd);

// Shows UTF-8 text on fd when fd is a Windows console, through its Unicode call, so that names in
// any script show whatever the console's code page; false, with nothing written, when fd is not
// one (always, on other systems): the caller then writes the bytes as they are.
bool WriteToConsole(int fd, std::string_view text);

} // namespace cofferly
