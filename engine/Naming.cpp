/*
 * Picks the mode from a path's ending and builds the output's name from the path and that mode, so
 * both rest on the same extension.
 */
#include "Naming.h"

#include "Constants.h"

#include <algorithm>

namespace cofferly {
namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool EndsWithIgnoringCase(std::string_view path, std::string_view suffix) {
    if (path.size() < suffix.size())
        return false;
    const std::string_view tail = path.substr(path.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

TLockMode DecideMode(std::string_view path) {
    return EndsWithIgnoringCase(path, BagExtension) ? lmUnlock : lmLock;
}

std::string OutputPathFor(std::string_view path, TLockMode mode) {
    if (mode == lmLock)
        return std::string(path) + std::string(BagExtension);
    // Needs a path at least as long as the extension, since the unsigned subtraction wraps below
    // that; "a.CFY" gives "a".
    return std::string(path.substr(0, path.size() - BagExtension.size()));
}

} // namespace cofferly
