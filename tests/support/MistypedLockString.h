#pragma once

#include <cstddef>
#include <string>

namespace cofferly::test {

// A lock string of length printable characters, varied so that neighbouring ones differ.
inline std::string LongLockString(std::size_t length) {
    std::string lockString;
    for (std::size_t i = 0; i < length; ++i)
        lockString += static_cast<char>('!' + (i * 37 + 11) % 94);
    return lockString;
}

// The character at one place typed as its neighbour in the character set.
inline std::string Mistyped(std::string lockString, std::size_t at) {
    lockString[at] = lockString[at] == '~' ? '}' : static_cast<char>(lockString[at] + 1);
    return lockString;
}

} // namespace cofferly::test
