#pragma once

#include "InOutError.h"

#include <string>
#include <utility>
#include <windows.h>

namespace cofferly {

// Turns a Windows error code from a failed call on path into the error the user is shown.
EInOutError ErrorForWin32(DWORD error, const std::string& path);

[[noreturn]] void ThrowLastError(const std::string& path);

// A file handle, closed on destruction unless released.
class THandle {
public:
    explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    THandle(THandle&& other) noexcept : handle_(other.Release()) {}
    THandle& operator=(THandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~THandle() { Reset(INVALID_HANDLE_VALUE); }

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
    // Closes the handle now; false when the system reports a failure.
    bool Close() {
        const HANDLE handle = Release();
        return handle == INVALID_HANDLE_VALUE || handle == nullptr || ::CloseHandle(handle) != 0;
    }

private:
    void Reset(HANDLE handle) {
        if (Valid())
            ::CloseHandle(handle_);
        handle_ = handle;
    }

    HANDLE handle_;
};

} // namespace cofferly
