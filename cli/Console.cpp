/*
 * Asks isatty about terminals and turns down every console write, so callers use their ordinary
 * output.
 */
#include "Console.h"

#include <unistd.h>

namespace cofferly {

bool IsTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool WriteToConsole(int, std::string_view) {
    return false;
}

} // namespace cofferly
