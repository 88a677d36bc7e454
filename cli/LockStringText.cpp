#include "LockStringText.h"

#include "UsageError.h"
#include "engine/Constants.h"
#include "engine/Windows1252.h"

#include <algorithm>
#include <cstring>
#include <langinfo.h>

namespace cofferly {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string ConvertToWindows1252(std::string_view typed) {
    if (IsAscii(typed))
        return std::string(typed);
    const char* codeset = ::nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") != 0)
        throw EUsageError(std::string("the lock string has non-ASCII characters, which are read "
                                      "only under a UTF-8 locale (this locale's encoding is ") +
                          codeset + ")");
    auto converted = Utf8ToWindows1252(typed);
    if (!converted)
        throw EUsageError("the lock string has a character that Windows-1252 cannot represent, "
                          "or is not valid UTF-8; use only Windows-1252 characters");
    return std::move(*converted);
}

} // namespace

std::string LockStringFromTyped(std::string_view typed) {
    // No typed text holds one, and a few of them would make a key of zeros.
    if (typed.find('\0') != std::string_view::npos)
        throw EUsageError("the lock string holds a NUL character; a lock string is typed text");
    std::string lockString = ConvertToWindows1252(typed);
    if (lockString.size() < MinLockLength)
        throw EUsageError("the lock string must have at least " + std::to_string(MinLockLength) +
                          " characters");
    return lockString;
}

} // namespace cofferly
