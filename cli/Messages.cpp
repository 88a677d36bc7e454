/*
 * Words the messages of the command line and writes them out. FailureText and KeptText only build
 * text, both from FailedName and Cause, while PrintOut and Complain try the console first and fall
 * back to stdio. A failed stdio write in PrintOut is remembered in stdoutFailure, which
 * StdoutFailure hands out later.
 */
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

// The name a failure line starts with: the file or folder the failure concerns, else file.
std::string FailedName(const EInOutError& error, const std::string& file) {
    return QuotedName(error.Path().empty() ? file : error.Path());
}

// What failed, with the system's words and what a check found broken.
std::string Cause(const EInOutError& error, bool withFinding) {
    // Each part is added only when there is one, in the order: message, system's words, finding.
    // No full stop here, since KeptText carries the sentence on.
    std::string text = error.what();
    if (error.SystemError() != 0)
        text += std::string(" (") + SystemErrorText(error.SystemError()) + ")";
    if (withFinding && !error.Finding().empty())
        text += " (broken: " + error.Finding() + ")";
    return text;
}

} // namespace

void PrintOut(const std::string& text) {
    if (WriteToConsole(1, text))
        return;
    // Later failures leave the number alone, so the first cause is the one reported.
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
    // An existing output gets its own wording, without Cause, because the way out is an option.
    if (error.Code() == ioOutputExists)
        return FailedName(error, file) + ": already exists; not overwritten (use --force)";
    return FailedName(error, file) + ": " + Cause(error, withFinding) + ".";
}

std::string KeptText(const EInOutError& refusal, const std::string& file, bool withFinding) {
    return FailedName(refusal, file) + ": warning: " + Cause(refusal, withFinding) +
           "; kept as it came out (--no-check).";
}

std::string ClosedStreamText(const char* stream) {
    return std::string(stream) + ": closed when the program started (" +
           std::generic_category().message(EBADF) + "); nothing done.";
}

} // namespace cofferly
