#pragma once

#include "TempFolder.h"

#include <string>
#include <string_view>
#include <vector>

namespace cofferly::test {

// Writes an archive of the named kind (see make_archive.py) to path with Python's zipfile,
// Info-ZIP's zip or bsdtar, and gives its bytes. Kinds that imitate the fill take the lock string.
TBytes MakeArchive(const std::string& kind, const std::string& path, std::string_view lockString);

// True when program is found in a folder of PATH.
bool OnPath(const std::string& program);

// Runs argv (its first element looked up in PATH) and gives its exit status; -1 when it could
// not be started or did not exit by itself. Its output goes where this program's goes, or nowhere
// when quiet.
int RunProgram(std::vector<std::string> argv, bool quiet = true);

} // namespace cofferly::test
