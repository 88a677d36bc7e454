#pragma once

#include "JobFlags.h"

#include <string>
#include <string_view>

namespace cofferly {

// True when path ends in suffix, ASCII letters compared without regard to their case.
bool EndsWithIgnoringCase(std::string_view path, std::string_view suffix);

// A path whose last four characters are ".CFY" in any ASCII letter case is unlocked; every other
// path is locked. Paths shorter than four characters are locked.
TLockMode DecideMode(std::string_view path);

// Locking appends ".CFY" to the whole path; unlocking drops its last four characters.
std::string OutputPathFor(std::string_view path, TLockMode mode);

} // namespace cofferly
