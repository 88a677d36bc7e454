/*
 * Offers the text to the console first; if that declines, loops over plain writes until the text
 * is used up or a write fails.
 */
#include "WriteText.h"

#include "Console.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#define write _write
#else
#include <unistd.h>
#endif

namespace cofferly {

void WriteText(int fd, std::string_view text) {
    if (WriteToConsole(fd, text))
        return;
    while (!text.empty()) {
        // Capped at 1 << 30 so that the count fits unsigned and the number written fits the int
        // that _write returns.
        const auto count = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1u << 30));
        const auto n = ::write(fd, text.data(), count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace cofferly
