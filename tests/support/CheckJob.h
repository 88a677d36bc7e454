#pragma once

#include "engine/OutputCheck.h"

#include <string>
#include <string_view>

namespace cofferly::test {

inline constexpr std::string_view RightLockString = "Secret7";
// Mistyped in one place, in the letter case of one character, and altogether different.
inline constexpr std::string_view WrongLockStrings[] = {"Secret8", "secret7", "Another lock"};

// Runs a whole job over path with the system's file layer and the given check (none when null),
// as the programs do; throws what the job throws.
void RunJob(const std::string& path, std::string_view lockString, TOutputCheck* check);

// Runs the job and gives the code of the EInOutError it threw, 0 when it threw none.
int JobErrorCode(const std::string& path, std::string_view lockString, TOutputCheck* check);

} // namespace cofferly::test
