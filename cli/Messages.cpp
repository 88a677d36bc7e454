#include "Messages.h"

#include "Console.h"
#include "QuotedName.h"
#include "engine/SystemErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace cofferly {

namespace {

int stdoutFailure = 0;

} // namespace

void PrintOut(const std::string& text) {
    if (WriteToConsole(1, text))
        return;
    if (std::fputs(text.c_str(), stdout) < 0 && stdoutFailure == 0)
        stdoutFailure = errno;
}

int StdoutFailure() {
    return stdoutFailure;
}

void Complain(std::string_view text) {
    const std::string line = "cofferly-cli: " + std::string(text) + "\n";
    if (!WriteToConsole(2, line))
        std::fputs(line.c_str(), stderr);
}

std::string FailureText(const EInOutError& error, const std::string& file, bool withFinding) {
    const std::string name = QuotedName(error.Path().empty() ? file : error.Path());
    if (error.Code() == ioOutputExists)
        return name + ": already exists; not overwritten (use --force)";
    std::string text = name + ": " + error.what();
    if (error.SystemError() != 0)
        text += std::string(" (") + SystemErrorText(error.SystemError()) + ")";
    if (withFinding && !error.Finding().empty())
        text += " (broken: " + error.Finding() + ")";
    return text + ".";
}

std::string ClosedStreamText(const char* stream) {
    return std::string(stream) + ": closed when the program started (" +
           std::generic_category().message(EBADF) + "); nothing done.";
}

} // namespace cofferly
