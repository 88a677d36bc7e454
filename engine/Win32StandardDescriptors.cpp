#include "StandardDescriptors.h"

#include <fcntl.h>
#include <io.h>

namespace cofferly {

// A program started without a standard handle (a service, a GUI parent) has no descriptor for
// it; NUL takes its place, so that text meant for it goes nowhere instead of into a file.
std::optional<TClosedAtStart> OpenClosedStandardDescriptors() {
    TClosedAtStart closed;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::_get_osfhandle(fd) != -1)
            continue;
        const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
        if (opened < 0)
            return std::nullopt;
        if (opened != fd) {
            const bool moved = ::_dup2(opened, fd) == 0;
            ::_close(opened);
            if (!moved)
                return std::nullopt;
        }
        closed.Add(fd);
    }
    return closed;
}

} // namespace cofferly
