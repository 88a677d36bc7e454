#pragma once

#include <string>
#include <string_view>

namespace cofferly::test {

// Runs `python3 maker kind path lockString`, a script that writes a test file of the named kind to
// path, and gives its exit status: 0 when it wrote the file, 77 when a program it needs is not
// installed. The makers are deterministic, so within the folder that
// COFFERLY_SAMPLE_CACHE names each kind is made once for a lock string and file name: later calls,
// from any test program of any build that shares the folder, copy the file kept there. Without
// the variable every call runs the maker.
int RunSampleMaker(const char* maker, const std::string& kind, const std::string& path,
                   std::string_view lockString);

} // namespace cofferly::test
