#pragma once

#include "InOutError.h"

#include <string>
#include <utility>

namespace cofferly {

// Turns the errno of a failed call on path into the error the user is shown.
EInOutError ErrorForErrno(int err, const std::string& path);

[[noreturn]] void ThrowErrno(const std::string& path);

// The folder a path lies in, as it can be opened ("." for a bare name), and the name within it.
std::string FolderOf(const std::string& path);
std::string NameIn(const std::string& path);

// Closes on destruction unless released; keeps error paths from leaking descriptors.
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
