#include "Naming.h"

#include "Constants.h"

#include <algorithm>

namespace cofferly {
namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

TLockMode DecideMode(std::string_view path) {
    if (path.size() < BagExtension.size())
        return lmLock;
    const std::string_view tail = path.substr(path.size() - BagExtension.size());
    const bool isBag = std::equal(tail.begin(), tail.end(), BagExtension.begin(),
                                  [](char a, char b) { return AsciiUpper(a) == b; });
    return isBag ? lmUnlock : lmLock;
}

std::string OutputPathFor(std::string_view path, TLockMode mode) {
    if (mode == lmLock)
        return std::string(path) + std::string(BagExtension);
    return std::string(path.substr(0, path.size() - BagExtension.size()));
}

} // namespace cofferly
