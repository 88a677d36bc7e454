#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
#include "engine/Win32Errors.h"
#else
#include <termios.h>
#endif

namespace cofferly {

// The controlling terminal (on Windows, the console) with echo switched off, for asking a secret.
// Echo comes back when the object goes, also when a stop or a failure unwinds past it.
class TQuietTerminal {
public:
    // Throws EUsageError when the process has no controlling terminal.
    TQuietTerminal();
    TQuietTerminal(const TQuietTerminal&) = delete;
    TQuietTerminal& operator=(const TQuietTerminal&) = delete;
    ~TQuietTerminal();

    // Shows prompt and returns the line typed, which is not shown, as UTF-8 on Windows and in the
    // locale's encoding elsewhere.
    std::string Ask(std::string_view prompt);

private:
    void Write(std::string_view text);
    std::string ReadTyped();

#ifdef _WIN32
    THandle input_;
    THandle output_;
    DWORD savedMode_ = 0;
#else
    int fd_;
    termios saved_{};
#endif
};

} // namespace cofferly
