#pragma once

#include <string>
#include <string_view>
#include <termios.h>

namespace cofferly {

// The controlling terminal with echo switched off, for asking a secret. Echo comes back when the
// object goes, also when a stop or a failure unwinds past it.
class TQuietTerminal {
public:
    // Throws EUsageError when the process has no controlling terminal.
    TQuietTerminal();
    TQuietTerminal(const TQuietTerminal&) = delete;
    TQuietTerminal& operator=(const TQuietTerminal&) = delete;
    ~TQuietTerminal();

    // Shows prompt and returns the line typed, which is not shown.
    std::string Ask(std::string_view prompt);

private:
    void Write(std::string_view text);

    int fd_;
    termios saved_{};
};

} // namespace cofferly
