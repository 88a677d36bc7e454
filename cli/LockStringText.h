#pragma once

#include <string>
#include <string_view>

namespace cofferly {

// Turns the lock string as typed, in the locale's encoding, into its Windows-1252 bytes, the
// bytes the window's lock strings have too. Throws EUsageError, without quoting the text, for a
// character outside Windows-1252, for a NUL character or a line end, for text that is not in the
// locale's encoding, or for fewer than MinLockLength characters. Call setlocale(LC_ALL, "") first.
std::string LockStringFromTyped(std::string_view typed);

} // namespace cofferly
