#pragma once

#include <utility>

namespace cofferly {

// A file descriptor (on Windows, one of the C runtime's), closed on destruction unless released;
// keeps error paths from leaking descriptors.
class TFd {
public:
    explicit TFd(int fd = -1) : fd_(fd) {}
    TFd(TFd&& other) noexcept : fd_(other.Release()) {}
    TFd& operator=(TFd&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~TFd() { Reset(-1); }

    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    // Closes the descriptor now; false with errno set when the system reports a failure.
    bool Close();

private:
    void Reset(int fd);

    int fd_;
};

} // namespace cofferly
