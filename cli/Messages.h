#pragma once

#include "engine/InOutError.h"

#include <string>
#include <string_view>

namespace cofferly {

// How messages name the standard streams.
inline constexpr const char* StdinText = "standard input";
inline constexpr const char* StdoutText = "standard output";

// Writes "cofferly-cli: " and text as one line on standard error.
void Complain(std::string_view text);

// Writes text on standard output, through its buffer. A write that fails keeps the system's error
// number for StdoutFailure, since the buffer may fail long before standard output is closed.
void PrintOut(const std::string& text);
// The error number of the first failed write on standard output, 0 when none failed so far.
int StdoutFailure();

// The line that reports a failed FILE, without the program's name: the file or folder the
// failure concerns (file when the error names none), the message the window shows, and the
// system's own words for the cause where there is one. With withFinding, a check's refusal also
// says what the check found broken.
std::string FailureText(const EInOutError& error, const std::string& file,
                        bool withFinding = false);

// The warning for an output kept although the check refused it (--no-check): the refusal's line,
// and that the output was kept.
std::string KeptText(const EInOutError& refusal, const std::string& file, bool withFinding);

// The line that refuses stream (StdinText, StdoutText) as data: the program was started with it
// closed, as the system's words for a closed descriptor say.
std::string ClosedStreamText(const char* stream);

} // namespace cofferly
