#pragma once

#include "TempFolder.h"

#include <string>
#include <string_view>

namespace cofferly::test {

// Writes an archive of the named kind (see make_archive.py) to path with Python's zipfile or
// Debian's zip, and gives its bytes. Kinds that imitate the fill take the lock string.
TBytes MakeArchive(const std::string& kind, const std::string& path, std::string_view lockString);

} // namespace cofferly::test
