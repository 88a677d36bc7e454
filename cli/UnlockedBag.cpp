#include "UnlockedBag.h"

#include "engine/BagSize.h"
#include "engine/InOutError.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly {

TUnlockedBag::TUnlockedBag(const std::string& path, const TKeyString& keyString)
    : path_(path), keyString_(keyString),
      fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
    struct stat st {};
    if (fd_.Get() < 0 || ::fstat(fd_.Get(), &st) != 0)
        ThrowErrno(path);
    if (!S_ISREG(st.st_mode))
        throw EInOutError::Described(ioNotABag, "Not a bag file: it is not a regular file", path);
    size_ = st.st_size;
    CheckBagSize(size_, path);
}

std::size_t TUnlockedBag::ReadAt(std::int64_t offset, std::span<std::uint8_t> into) {
    std::size_t copied = 0;
    while (copied < into.size() && offset < size_) {
        constexpr auto blockSize = static_cast<std::int64_t>(BlockSize);
        LoadBlock(offset / blockSize);
        const auto at = static_cast<std::size_t>(offset % blockSize);
        const std::size_t count = std::min(
            {into.size() - copied, BlockSize - at, static_cast<std::size_t>(size_ - offset)});
        std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(at), count,
                    into.begin() + static_cast<std::ptrdiff_t>(copied));
        copied += count;
        offset += static_cast<std::int64_t>(count);
    }
    return copied;
}

void TUnlockedBag::LoadBlock(std::int64_t index) {
    if (index == loaded_)
        return;
    std::size_t got = 0;
    while (got < locked_.size()) {
        const ::ssize_t n =
            ::pread(fd_.Get(), locked_.data() + got, locked_.size() - got,
                    index * static_cast<std::int64_t>(BlockSize) + static_cast<std::int64_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(path_);
        if (n == 0)
            throw EInOutError(ioFileChanged, path_);
        got += static_cast<std::size_t>(n);
    }
    UnlockBlock(keyString_, locked_, block_);
    loaded_ = index;
}

} // namespace cofferly
