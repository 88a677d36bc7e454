#pragma once

#include "engine/InOutError.h"

#include <string>
#include <string_view>

namespace cofferly {

// Writes "cofferly-cli: " and text as one line on standard error.
void Complain(std::string_view text);

// The line that reports a failed FILE, without the program's name: the file or folder the
// failure concerns (file when the error names none), the message the window shows, and the
// system's own words for the cause where there is one.
std::string FailureText(const EInOutError& error, const std::string& file);

} // namespace cofferly
