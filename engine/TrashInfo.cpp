/*
 * Builds the text of a .trashinfo file from a path and a local time, ending each line with a
 * newline.
 */
#include "TrashInfo.h"

#include <cstdio>

namespace cofferly {
namespace {

bool KeptAsItIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

std::string DateText(const std::tm& t) {
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 give 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace

std::string PercentEncodedPath(const std::string& path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        // A plain char may be negative, which would index Hex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (KeptAsItIs(byte)) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            // A space, 0x20, becomes %20; the two UTF-8 bytes of é become %C3%A9.
            encoded.push_back(Hex[byte >> 4]);
            encoded.push_back(Hex[byte & 15]);
        }
    }
    return encoded;
}

std::string TrashInfoText(const std::string& originalPath, const std::tm& deletedAt) {
    return "[Trash Info]\nPath=" + PercentEncodedPath(originalPath) +
           "\nDeletionDate=" + DateText(deletedAt) + "\n";
}

} // namespace cofferly
