#include "LineReader.h"
#include "StopSignal.h"
#include "Terminal.h"
#include "UsageError.h"
#include "engine/Win32Text.h"

#include <system_error>

namespace cofferly {
namespace {

THandle OpenConsole(const wchar_t* name) {
    return THandle(::CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr));
}

} // namespace

// The console of the process, whatever standard input and output are redirected to: CONIN$ and
// CONOUT$. Line input stays on, so that Backspace works, and so does Ctrl-C.
TQuietTerminal::TQuietTerminal()
    : input_(OpenConsole(L"CONIN$")), output_(OpenConsole(L"CONOUT$")) {
    if (!input_.Valid() || !output_.Valid() || ::GetConsoleMode(input_.Get(), &savedMode_) == 0)
        throw EUsageError(
            "no terminal to ask for the lock string; give it with --lock-string-fd N");
    const DWORD quiet = (savedMode_ & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT |
                        ENABLE_PROCESSED_INPUT;
    // What was typed before the prompt is dropped, so it cannot slip into the secret.
    ::FlushConsoleInputBuffer(input_.Get());
    ::SetConsoleMode(input_.Get(), quiet);
}

TQuietTerminal::~TQuietTerminal() {
    // Whatever was typed after the lock string is dropped too, rather than handed to the shell.
    ::FlushConsoleInputBuffer(input_.Get());
    ::SetConsoleMode(input_.Get(), savedMode_);
}

void TQuietTerminal::Write(std::string_view text) {
    const std::wstring wide = WideFromUtf8(text);
    DWORD written = 0;
    ::WriteConsoleW(output_.Get(), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// Reads UTF-16 from the console up to the Enter key and gives it as UTF-8. A stop (Ctrl-C)
// cancels the read.
std::string TQuietTerminal::ReadTyped() {
    std::wstring line;
    wchar_t chunk[256];
    for (;;) {
        if (StopRequested())
            throw EStopped();
        DWORD n = 0;
        if (::ReadConsoleW(input_.Get(), chunk, 256, &n, nullptr) == 0) {
            if (StopRequested() || ::GetLastError() == ERROR_OPERATION_ABORTED)
                throw EStopped();
            throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
        }
        // Ctrl-C during a line read ends the read with nothing; the handler has noted the stop.
        if (n == 0 || StopRequested())
            throw EStopped();
        line.append(chunk, n);
        const std::size_t end = line.find(L'\n');
        if (end != std::wstring::npos) {
            line.resize(end);
            break;
        }
        if (line.size() > MaxLineLength)
            throw ELineTooLong();
    }
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    if (line.size() > MaxLineLength)
        throw ELineTooLong();
    return Utf8FromWide(line);
}

} // namespace cofferly
