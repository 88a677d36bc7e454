#pragma once

#include "JobFlags.h"

#include <string_view>

namespace cofferly {

// What follows the output path in the line that ends a job, in the window and on the command line.
inline constexpr std::string_view CreatedText = " Has been created and is now ";
inline constexpr std::string_view LockedWord = "LOCKED!";
inline constexpr std::string_view UnlockedWord = "UN-Locked!";
inline constexpr std::string_view HaltedText = " Program Halted. File erased ";

inline constexpr std::string_view OutcomeWord(TLockMode mode) {
    return mode == lmLock ? LockedWord : UnlockedWord;
}

} // namespace cofferly
