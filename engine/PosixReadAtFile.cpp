/*
 * Reads a file at chosen offsets through one descriptor. Its type and size come from a single
 * fstat at the open, so later growth does not show in Size(), while ReadAt hands on to a pread
 * loop that finds the end of the file for itself.
 */
#include "Descriptor.h"
#include "ReadAtFile.h"
#include "ReadAtOffset.h"
#include "SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly {
namespace {

class TPosixReadAtFile final : public TReadAtFile {
public:
    // O_NONBLOCK lets the open of a FIFO without a writer return at once.
    explicit TPosixReadAtFile(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
        if (fd_.Get() < 0 || ::fstat(fd_.Get(), &st_) != 0)
            ThrowErrno(path);
    }

    bool IsRegular() const override { return S_ISREG(st_.st_mode); }
    std::int64_t Size() const override { return st_.st_size; }

    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        return ReadAtOffset(fd_.Get(), offset, into, path_);
    }

private:
    std::string path_;
    TFd fd_;
    struct stat st_ {};
};

} // namespace

std::size_t ReadAtOffset(int fd, std::int64_t offset, std::span<std::uint8_t> into,
                         const std::string& path) {
    std::size_t got = 0;
    while (got < into.size()) {
        // With 10 bytes wanted at offset 100 and 4 read, the next call asks for 6 at offset 104.
        const ::ssize_t n = ::pread(fd, into.data() + got, into.size() - got,
                                    offset + static_cast<std::int64_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(path);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

std::unique_ptr<TReadAtFile> OpenReadAt(const std::string& path) {
    return std::make_unique<TPosixReadAtFile>(path);
}

} // namespace cofferly
