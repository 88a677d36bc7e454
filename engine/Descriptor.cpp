/*
 * Closes a descriptor at most once: Close empties fd_ first, so the destructor then finds -1.
 */
#include "Descriptor.h"

#ifdef _WIN32
#include <io.h>
#define close _close
#else
#include <unistd.h>
#endif

namespace cofferly {

bool TFd::Close() {
    const int fd = Release();
    return fd < 0 || ::close(fd) == 0;
}

void TFd::Reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

} // namespace cofferly
