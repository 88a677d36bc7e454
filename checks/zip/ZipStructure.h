#pragma once

#include "ZipLayout.h"
#include "checks/OutputTail.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>

namespace cofferly {

// The archive an unlocked output holds, judged by its structure as unzip, Python's zipfile and
// bsdtar find it: an end record before the fill, with the central directory where it says, every
// entry of it in place, and the entries' local headers where the directory points. The end records
// are tried from the last one back, as those tools take the last; one whose structure does not
// hold is passed over. An empty directory that only a shift puts in place (as the fields of an end
// record signature inside a comment do) counts only when no other record holds. Nothing when no
// record holds: the bytes are no archive, which is how a wrong lock string shows.
std::optional<TZipLayout> FindZipArchive(TFinishedOutput& output, const TOutputTail& tail,
                                         std::int64_t fillStart);

// True when the entries' local headers are in place and their data unpacks to its size and CRC-32
// (see EntryDataIntact): every entry's when limit is the largest number (--verify-zip); else those
// of the entries whose local headers the structure reads, in the directory's order, as long as
// their data, packed or not, fits within limit bytes in all: a larger entry is passed over and
// the next ones that fit are read. A mistyped lock string that garbles only entry data, as in a
// small archive whose headers it happens to miss, shows in the first of them.
bool EntriesIntact(TFinishedOutput& output, const TZipLayout& layout, std::int64_t limit);

} // namespace cofferly
