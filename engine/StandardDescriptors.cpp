#include "StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cofferly {

std::optional<TClosedAtStart> OpenClosedStandardDescriptors() {
    TClosedAtStart closed;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free descriptor is fd itself, since those below it are open by now.
        const int opened = ::open("/dev/null", (fd == 0 ? O_RDONLY : O_WRONLY) | O_NOCTTY);
        if (opened != fd) {
            if (opened >= 0)
                ::close(opened);
            return std::nullopt;
        }
        closed.Add(fd);
    }
    return closed;
}

} // namespace cofferly
