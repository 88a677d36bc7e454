#pragma once

#include <string>
#include <string_view>

namespace cofferly {

// A file name as messages show it: unchanged when every character is printable, otherwise
// shell-quoted as ls quotes it ('a'$'\n''b'), so that a name can neither fake a line of output
// nor send the terminal a control sequence. Control characters (C0, DEL, C1) and bytes that are
// not UTF-8 count as unprintable, whatever the locale.
std::string QuotedName(std::string_view name);

} // namespace cofferly
