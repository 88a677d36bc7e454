#include "LockStringText.h"

#include "UsageError.h"
#include "engine/Constants.h"
#include "engine/Keys.h"
#include "engine/Windows1252.h"

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include "engine/Win32Text.h"

#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace cofferly {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

#ifdef _WIN32
// The console gives UTF-8 (TQuietTerminal); a descriptor gives what the program writing it chose,
// UTF-8 or else the system's ANSI code page, as Windows programs write text by default.
std::string TypedAsUtf8(std::string_view typed) {
    const int size = static_cast<int>(typed.size());
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, typed.data(), size, nullptr, 0) > 0)
        return std::string(typed);
    const int length = ::MultiByteToWideChar(CP_ACP, 0, typed.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, typed.data(), size, wide.data(), length);
    return Utf8FromWide(wide);
}
#else
std::string TypedAsUtf8(std::string_view typed) {
    const char* codeset = ::nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") != 0)
        throw EUsageError(std::string("the lock string has non-ASCII characters, which are read "
                                      "only under a UTF-8 locale (this locale's encoding is ") +
                          codeset + ")");
    return std::string(typed);
}
#endif

std::string ConvertToWindows1252(std::string_view typed) {
    if (IsAscii(typed))
        return std::string(typed);
    auto converted = Utf8ToWindows1252(TypedAsUtf8(typed));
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
    // A line end, left by a line read from a file with a lone CR in it.
    if (typed.find_first_of(BytesNeverInLockString) != std::string_view::npos)
        throw EUsageError("the lock string holds a line end; a lock string is one line of text");
    std::string lockString = ConvertToWindows1252(typed);
    if (lockString.size() < MinLockLength)
        throw EUsageError("the lock string must have at least " + std::to_string(MinLockLength) +
                          " characters");
    return lockString;
}

} // namespace cofferly
