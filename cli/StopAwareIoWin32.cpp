/*
 * Reads and writes through the Windows handle behind a C runtime descriptor. The stop flag is
 * looked at before each blocking call, and failures go through ThrowUnlessStopped, which decides
 * between a stop and an error. The exceptions carry Win32 codes, not errno values, and StreamError
 * translates them as such.
 */
#include "StopAwareIo.h"
#include "StopSignal.h"
#include "engine/Win32Errors.h"
#include "engine/Win32Text.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>

namespace cofferly {
namespace {

// The descriptor keeps owning the handle, so callers must not close it.
HANDLE HandleOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        throw std::system_error(ERROR_INVALID_HANDLE, std::system_category());
    return handle;
}

// The calls take a 32-bit count. A request for 5 GiB is cut to 1 GiB, and the returned count tells
// the caller how far it got.
DWORD Chunk(std::size_t count) {
    return static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
}

// A stop cancels the blocking call (OnConsoleControl), which then fails with
// ERROR_OPERATION_ABORTED.
void ThrowUnlessStopped(DWORD error) {
    if (StopRequested() || error == ERROR_OPERATION_ABORTED)
        throw EStopped();
    throw std::system_error(static_cast<int>(error), std::system_category());
}

} // namespace

std::size_t TStopAwareIo::Read(int fd, void* into, std::size_t count) {
    if (StopRequested())
        throw EStopped();
    DWORD n = 0;
    if (::ReadFile(HandleOf(fd), into, Chunk(count), &n, nullptr) == 0) {
        const DWORD error = ::GetLastError();
        // The writer of a pipe has gone: the input has ended.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0;
        ThrowUnlessStopped(error);
    }
    // A stop may also end the read without an error; returning 0 bytes then would pass for the end
    // of the input.
    if (StopRequested())
        throw EStopped();
    return n;
}

std::size_t TStopAwareIo::Write(int fd, const void* data, std::size_t count) {
    for (;;) {
        if (StopRequested())
            throw EStopped();
        DWORD n = 0;
        if (::WriteFile(HandleOf(fd), data, Chunk(count), &n, nullptr) == 0)
            ThrowUnlessStopped(::GetLastError());
        if (n > 0)
            return n;
    }
}

TFd OpenStreamInput(const std::string& path) {
    THandle file(::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid())
        ThrowLastError(path);
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file.Get()), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        throw EInOutError(ioTooManyOpenFiles, path);
    // Once the descriptor exists it owns the handle, so file must let go or it would be closed
    // twice. Before that, file still owns it when the conversion fails.
    file.Release();
    return TFd(fd);
}

EInOutError StreamError(const std::system_error& error, const std::string& name) {
    return ErrorForWin32(static_cast<DWORD>(error.code().value()), name);
}

} // namespace cofferly
