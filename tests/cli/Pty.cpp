/*
 * Holds both ends of a pseudo-terminal: the master end acts as keyboard and screen, and the slave
 * end stays open beside the child's. What is read from the master is appended to transcript_, and
 * searchFrom_ marks how far WaitFor has matched, so successive waits find successive prompts even
 * when they arrived in one read.
 */
#include "Pty.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace cofferly::test {

// A failed step leaves slave_ at -1, which Ok reports, and the destructor closes what was opened.
// The slave can be opened only after grantpt and unlockpt.
TPty::TPty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return;
    const char* name = ::ptsname(master_);
    if (name == nullptr)
        return;
    path_ = name;
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

TPty::~TPty() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void TPty::Type(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(master_, text.data(), text.size());
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool TPty::ReadSome(int timeoutMs) {
    pollfd entry{master_, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    transcript_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool TPty::WaitFor(std::string_view needle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const auto found = transcript_.find(needle, searchFrom_);
        if (found != std::string::npos) {
            searchFrom_ = found + needle.size();
            return true;
        }
        // Each round gets only the time left, so steady output without the needle cannot push the
        // deadline out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
            return false;
    }
}

std::string TPty::Transcript() {
    while (ReadSome(0)) {
    }
    return transcript_;
}

bool TPty::EchoOn() const {
    termios settings{};
    ::tcgetattr(slave_, &settings);
    return (settings.c_lflag & ECHO) != 0;
}

} // namespace cofferly::test
