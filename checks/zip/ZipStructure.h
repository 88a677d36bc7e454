#pragma once

#include "ZipLayout.h"
#include "checks/OutputTail.h"
#include "engine/FileLayer.h"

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

// True when every entry's local header is in place and its data unpacks to its size and CRC-32
// (see EntryDataIntact).
bool EntriesIntact(TFinishedOutput& output, const TZipLayout& layout);

} // namespace cofferly
