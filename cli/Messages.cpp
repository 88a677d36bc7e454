#include "Messages.h"

#include "QuotedName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cofferly {

namespace {

int stdoutFailure = 0;

} // namespace

void PrintOut(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 && stdoutFailure == 0)
        stdoutFailure = errno;
}

int StdoutFailure() {
    return stdoutFailure;
}

void Complain(std::string_view text) {
    std::fprintf(stderr, "cofferly-cli: %.*s\n", static_cast<int>(text.size()), text.data());
}

std::string FailureText(const EInOutError& error, const std::string& file) {
    const std::string name = QuotedName(error.Path().empty() ? file : error.Path());
    if (error.Code() == ioOutputExists)
        return name + ": already exists; not overwritten (use --force)";
    std::string text = name + ": " + error.what();
    if (error.SystemError() != 0)
        text += std::string(" (") + std::strerror(error.SystemError()) + ")";
    return text + ".";
}

} // namespace cofferly
