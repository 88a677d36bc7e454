#include "PosixInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cofferly {
namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Opens path with O_NONBLOCK, so that a FIFO or a device cannot hang the open, refuses anything
// but a regular file, then switches back to blocking reads.
TFd OpenRegularForReading(const std::string& path, struct stat& st) {
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        ThrowErrno(path);
    if (::fstat(fd.Get(), &st) != 0)
        ThrowErrno(path);
    if (!S_ISREG(st.st_mode))
        throw EInOutError(ioAccessDenied, path);
    if (::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK) != 0)
        ThrowErrno(path);
    return fd;
}

} // namespace

TPosixInput::TPosixInput(const std::string& path)
    : fd_(OpenRegularForReading(path, opened_)), path_(path) {
    ::posix_fadvise(fd_.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

TInputFile::TRead TPosixInput::ReadBlock() {
    if (readPos_ == readLen_)
        Refill();
    if (readLen_ - readPos_ >= BlockSize) {
        const TBlockSpan block(buffer_.Data() + readPos_, BlockSize);
        readPos_ += BlockSize;
        position_ += static_cast<std::int64_t>(BlockSize);
        return {block, BlockSize};
    }
    // The block straddles the buffer's end, or the file ends within it: gather it apart.
    // An empty buffer here means the file has ended.
    std::size_t got = 0;
    while (got < BlockSize && readPos_ < readLen_) {
        const std::size_t n = std::min(BlockSize - got, readLen_ - readPos_);
        std::memcpy(straddling_.data() + got, buffer_.Data() + readPos_, n);
        readPos_ += n;
        got += n;
        if (readPos_ == readLen_ && got < BlockSize)
            Refill();
    }
    position_ += static_cast<std::int64_t>(got);
    if (got < BlockSize)
        readingEnded_ = true;
    return {straddling_, got};
}

std::int64_t TPosixInput::Size() {
    return opened_.st_size;
}

std::int64_t TPosixInput::SizeInBlocks() {
    return opened_.st_size / static_cast<std::int64_t>(BlockSize);
}

// A file that ends before its size has changed, and so has one whose size or times moved. One
// that reads on beyond its size unchanged reports a size that is not its content (files under
// /proc report 0): it is read to where reading ends, so that no part is taken for the whole.
bool TPosixInput::AtEnd() {
    if (position_ < opened_.st_size && !readingEnded_)
        return false;
    if (!UnchangedSinceOpen())
        throw EInOutError(ioFileChanged, path_);
    return readingEnded_ || !MoreToRead();
}

TFileIdentity TPosixInput::Identity() const {
    return {static_cast<std::uint64_t>(opened_.st_dev), static_cast<std::uint64_t>(opened_.st_ino),
            static_cast<std::uint32_t>(opened_.st_mode & 0666)};
}

void TPosixInput::Close() {
    if (!fd_.Close())
        ThrowErrno(path_);
}

// Reads the next stretch of the file into the buffer; an empty buffer afterwards means the file
// has ended.
void TPosixInput::Refill() {
    ssize_t n;
    do
        n = ::read(fd_.Get(), buffer_.Data(), TFileBuffer::Size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        ThrowErrno(path_);
    readPos_ = 0;
    readLen_ = static_cast<std::size_t>(n);
}

bool TPosixInput::MoreToRead() {
    if (readPos_ == readLen_)
        Refill();
    return readPos_ < readLen_;
}

bool TPosixInput::UnchangedSinceOpen() {
    struct stat now {};
    if (::fstat(fd_.Get(), &now) != 0)
        ThrowErrno(path_);
    return now.st_size == opened_.st_size && SameTime(now.st_mtim, opened_.st_mtim) &&
           SameTime(now.st_ctim, opened_.st_ctim);
}

} // namespace cofferly
