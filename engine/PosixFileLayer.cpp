#include "PosixFileLayer.h"

#include "InOutError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t BufferSize = std::size_t{1} << 20;
static_assert(BufferSize % BlockSize == 0);

bool FolderOfExists(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Turns the errno of a failed call on path into the error the user is shown.
EInOutError ErrorForErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
        return EInOutError(FolderOfExists(path) ? ioFileNotFound : ioInvalidFilename);
    case ENOTDIR:
    case ENAMETOOLONG:
        return EInOutError(ioInvalidFilename);
    case EMFILE:
    case ENFILE:
        return EInOutError(ioTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENXIO: // a socket, or a device with nothing behind it
    case ENODEV:
        return EInOutError(ioAccessDenied);
    case ENOSPC:
    case EDQUOT:
        return EInOutError(ioDiskFull);
    default:
        return EInOutError::FromSystem(err);
    }
}

[[noreturn]] void ThrowErrno(const std::string& path) {
    throw ErrorForErrno(errno, path);
}

// Closes on destruction unless released; keeps error paths from leaking descriptors.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Opens path with O_NONBLOCK, so that a FIFO or a device cannot hang the open, refuses anything
// but a regular file, then switches back to blocking I/O.
int OpenRegular(const std::string& path, int flags, mode_t mode, struct stat& st) {
    TFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode));
    if (fd.Get() < 0)
        ThrowErrno(path);
    if (::fstat(fd.Get(), &st) != 0)
        ThrowErrno(path);
    if (!S_ISREG(st.st_mode))
        throw EInOutError(ioAccessDenied);
    if (::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK) != 0)
        ThrowErrno(path);
    return fd.Release();
}

// Shares the file for reading only, as far as Linux offers it: an advisory read lock on the open
// file description. A writer that holds a conflicting lock makes the open fail.
void ShareForReadingOnly(int fd, const std::string& path) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0 && errno != EINVAL)
        ThrowErrno(path);
}

class TPosixFile final : public TBlockFile {
public:
    TPosixFile(int fd, std::string path, const struct stat& st)
        : fd_(fd), path_(std::move(path)), device_(st.st_dev), inode_(st.st_ino), mode_(st.st_mode),
          size_(st.st_size), buffer_(BufferSize) {}

    ~TPosixFile() override {
        if (fd_ >= 0)
            ::close(fd_);
    }

    TRead ReadBlock() override {
        if (readPos_ == readLen_)
            Refill();
        if (readLen_ - readPos_ >= BlockSize) {
            const TBlockSpan block(buffer_.data() + readPos_, BlockSize);
            readPos_ += BlockSize;
            position_ += static_cast<std::int64_t>(BlockSize);
            return {block, BlockSize};
        }
        // The block straddles the buffer's end, or the file ends within it: gather it apart.
        // An empty buffer here means the file has ended.
        std::size_t got = 0;
        while (got < BlockSize && readPos_ < readLen_) {
            const std::size_t n = std::min(BlockSize - got, readLen_ - readPos_);
            std::memcpy(straddling_.data() + got, buffer_.data() + readPos_, n);
            readPos_ += n;
            got += n;
            if (readPos_ == readLen_ && got < BlockSize)
                Refill();
        }
        position_ += static_cast<std::int64_t>(got);
        if (got < BlockSize)
            RefreshSize(); // the file ended sooner than its size said: it may have shrunk
        return {straddling_, got};
    }

    TBlockSpan NextOutputBlock() override {
        return TBlockSpan(buffer_.data() + unwritten_, BlockSize);
    }

    void WriteBlock() override {
        unwritten_ += BlockSize;
        size_ += static_cast<std::int64_t>(BlockSize);
        if (unwritten_ == buffer_.size())
            Flush();
    }

    std::int64_t SizeInBlocks() override {
        // Counted, not asked of the system: an output grows by each block written to it.
        return size_ / static_cast<std::int64_t>(BlockSize);
    }

    bool AtEnd() override {
        if (position_ < size_)
            return false;
        RefreshSize(); // the file may have grown since it was opened
        return position_ >= size_;
    }

    void Close() override {
        Flush();
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0)
            ThrowErrno(path_);
    }

    bool SameFileAs(const struct stat& st) const {
        return st.st_dev == device_ && st.st_ino == inode_;
    }
    mode_t Permissions() const { return mode_ & 0666; }

private:
    // Reads the next stretch of the file into the buffer; an empty buffer afterwards means the
    // file has ended.
    void Refill() {
        ssize_t n;
        do
            n = ::read(fd_, buffer_.data(), buffer_.size());
        while (n < 0 && errno == EINTR);
        if (n < 0)
            ThrowErrno(path_);
        readPos_ = 0;
        readLen_ = static_cast<std::size_t>(n);
    }

    void Flush() {
        std::size_t done = 0;
        while (done < unwritten_) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, unwritten_ - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ThrowErrno(path_);
            if (n == 0)
                throw EInOutError(ioDiskFull);
            done += static_cast<std::size_t>(n);
        }
        unwritten_ = 0;
    }

    void RefreshSize() {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            ThrowErrno(path_);
        size_ = st.st_size;
    }

    int fd_;
    std::string path_;
    dev_t device_;
    ino_t inode_;
    mode_t mode_;
    std::int64_t size_;
    std::int64_t position_ = 0;
    // An input reads ahead into buffer_; an output gathers its blocks there. A file is only ever
    // one of the two, so they share the buffer but never the counters.
    std::vector<std::uint8_t> buffer_;
    std::size_t readPos_ = 0;
    std::size_t readLen_ = 0;
    std::size_t unwritten_ = 0;
    TBlock straddling_{};
};

} // namespace

std::unique_ptr<TBlockFile> TPosixFileLayer::OpenInput(const std::string& path) {
    struct stat st {};
    TFd fd(OpenRegular(path, O_RDWR, 0, st));
    ShareForReadingOnly(fd.Get(), path);
    ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::make_unique<TPosixFile>(fd.Release(), path, st);
}

std::unique_ptr<TBlockFile> TPosixFileLayer::CreateOutput(const std::string& path,
                                                          TBlockFile& input) {
    if (path.empty())
        throw EInOutError(ioInvalidFilename);
    const auto& in = static_cast<TPosixFile&>(input);
    struct stat st {};
    // Not O_TRUNC: the file must be known not to be the input before anything is cut.
    TFd fd(OpenRegular(path, O_RDWR | O_CREAT, in.Permissions(), st));
    if (in.SameFileAs(st))
        throw EInOutError(ioSameFile);
    ShareForReadingOnly(fd.Get(), path);
    // Only an existing file with content is cut: on ext4, cutting a file to zero makes its close
    // wait for everything written since to reach the disk.
    if (st.st_size > 0 && ::ftruncate(fd.Get(), 0) != 0)
        ThrowErrno(path);
    // An existing file keeps its permissions; narrow them to the input's read and write bits, so
    // the output is no more readable than the input and never executable or set-id. Best effort:
    // only the owner may change them.
    const mode_t narrowed = st.st_mode & in.Permissions();
    if (narrowed != (st.st_mode & 07777))
        ::fchmod(fd.Get(), narrowed);
    st.st_size = 0;
    return std::make_unique<TPosixFile>(fd.Release(), path, st);
}

void TPosixFileLayer::Erase(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        ThrowErrno(path);
}

} // namespace cofferly
