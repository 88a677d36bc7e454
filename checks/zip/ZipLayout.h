#pragma once

#include "checks/OutputTail.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>

namespace cofferly {

// Where the parts of an archive lie, as its end record tells and as unzip and Python's zipfile
// work it out. The central directory ends where the record (or the ZIP64 end record before it)
// begins; the offsets the archive holds are counted from its own start, which lies Shift bytes
// into the output when something stands in front of it, such as the program of a self-extracting
// archive whose offsets were not adjusted.
struct TZipLayout {
    std::int64_t Record = 0;      // where the end record starts
    std::int64_t DeclaredEnd = 0; // where its comment would end by the length it declares
    std::int64_t DirectoryStart = 0;
    std::int64_t DirectoryEnd = 0;
    std::int64_t Shift = 0;
    std::uint64_t Entries = 0;
    // The plain end record counts entries in 16 bits, which writers fill differently beyond
    // 65535; a ZIP64 end record holds the whole count.
    bool EntriesCounted64 = false;
};

// The layout that an end record signature at offset (within tail) describes, with the ZIP64 end
// record when a locator stands right before it; nothing when its fields cannot describe an
// archive inside the output. Reads only the tail, and the ZIP64 end record where it lies apart.
std::optional<TZipLayout> LayoutAt(TFinishedOutput& output, const TOutputTail& tail,
                                   std::int64_t offset);

} // namespace cofferly
