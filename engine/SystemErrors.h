#pragma once

#include "InOutError.h"

#include <string>

namespace cofferly {

// Turns the errno of a failed call on path into the error the user is shown.
EInOutError ErrorForErrno(int err, const std::string& path);

[[noreturn]] void ThrowErrno(const std::string& path);

// The system's own words for the error behind an EInOutError (its SystemError()): errno's on
// POSIX systems, those of a Windows error code on Windows.
std::string SystemErrorText(int code);

} // namespace cofferly
