#include "LineReader.h"
#include "Terminal.h"
#include "UsageError.h"
#include "WriteText.h"

#include <fcntl.h>
#include <unistd.h>

namespace cofferly {

TQuietTerminal::TQuietTerminal() : fd_(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0 || ::tcgetattr(fd_, &saved_) != 0) {
        if (fd_ >= 0)
            ::close(fd_);
        throw EUsageError(
            "no terminal to ask for the lock string; give it with --lock-string-fd N");
    }
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH drops what was typed before the prompt, so it cannot slip into the secret.
    ::tcsetattr(fd_, TCSAFLUSH, &quiet);
}

TQuietTerminal::~TQuietTerminal() {
    // Whatever was typed after the lock string is dropped too, rather than handed to the shell.
    ::tcsetattr(fd_, TCSAFLUSH, &saved_);
    ::close(fd_);
}

void TQuietTerminal::Write(std::string_view text) {
    WriteText(fd_, text);
}

std::string TQuietTerminal::ReadTyped() {
    return ReadLine(fd_);
}

} // namespace cofferly
