/*
 * Both functions rest on ConsoleOf, which takes a descriptor for a console when GetConsoleMode
 * succeeds on its handle.
 */
#include "Console.h"
#include "engine/Win32Text.h"

#include <io.h>
#include <windows.h>

namespace cofferly {
namespace {

HANDLE ConsoleOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0 ? handle
                                                                                  : nullptr;
}

} // namespace

bool IsTerminal(int fd) {
    return ConsoleOf(fd) != nullptr;
}

bool WriteToConsole(int fd, std::string_view text) {
    const HANDLE console = ConsoleOf(fd);
    if (console == nullptr)
        return false;
    // WriteConsoleW takes UTF-16 and counts its units, so the length passed on is that of wide,
    // not of text.
    const std::wstring wide = WideFromUtf8(text);
    DWORD written = 0;
    ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return true;
}

} // namespace cofferly
