/*
 * Sorts Windows error codes into the program's own error codes, keeping the Windows code beside
 * each, and fetches the system's text for one. ThrowLastError reads the last error before anything
 * else runs, as the folder check behind ERROR_FILE_NOT_FOUND makes a system call that may change
 * it.
 */
#include "Win32Errors.h"

#include "PathNames.h"
#include "SystemErrors.h"
#include "Win32Text.h"

namespace cofferly {
namespace {

bool FolderExists(const std::string& path) {
    // INVALID_FILE_ATTRIBUTES has every bit set, so it would pass the directory test if not ruled
    // out first.
    const DWORD attributes = ::GetFileAttributesW(WidePath(FolderOf(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

EInOutError ErrorForWin32(DWORD error, const std::string& path) {
    const int code = static_cast<int>(error);
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return EInOutError(FolderExists(path) ? ioFileNotFound : ioInvalidFilename, path, code);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return EInOutError(ioInvalidFilename, path, code);
    case ERROR_TOO_MANY_OPEN_FILES:
        return EInOutError(ioTooManyOpenFiles, path, code);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EInOutError(ioAccessDenied, path, code);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return EInOutError(ioDiskFull, path, code);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EInOutError(ioOutputExists, path, code);
    default:
        return EInOutError::FromSystem(code, path);
    }
}

std::string SystemErrorText(int code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree below. Inserts such as %1 stay as they are, since there are no arguments to fill
    // them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // No text was found and no buffer allocated, so the number is given instead.
    if (length == 0)
        return "Windows error " + std::to_string(code);
    std::string message = Utf8FromWide(std::wstring_view(text, length));
    ::LocalFree(text);
    // The system's text ends in a full stop and a line end, which the message around it has not.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' '))
        message.pop_back();
    return message;
}

void ThrowLastError(const std::string& path) {
    throw ErrorForWin32(::GetLastError(), path);
}

} // namespace cofferly
