#include "ZipName.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::string_view ZipExtension = ".zip";

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool IsZipName(std::string_view path) {
    if (path.size() < ZipExtension.size())
        return false;
    const std::string_view tail = path.substr(path.size() - ZipExtension.size());
    return std::equal(tail.begin(), tail.end(), ZipExtension.begin(),
                      [](char a, char b) { return AsciiLower(a) == b; });
}

} // namespace cofferly
