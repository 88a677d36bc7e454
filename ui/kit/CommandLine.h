#pragma once

#include <string>
#include <string_view>

namespace cofferly {

// The first argument of a command line that arrives as one string beginning with the program's
// own path, for systems that do not cut it into pieces themselves. Pieces are separated by
// characters of codes 1 to 32; double quotes enclose stretches that keep their blanks and are
// dropped themselves; an empty pair of quotes before a piece counts as nothing; code 0 ends the
// line; there are no escapes. Empty when there is no first argument. Pieces of any length are
// taken whole.
std::string FirstArgumentOf(std::string_view commandLine);

} // namespace cofferly
