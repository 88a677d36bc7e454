#pragma once

#include "PdfXrefStream.h"
#include "checks/FormatReader.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// Inflates the /FlateDecode streams of the objects that entries point at, in the order they stand
// in the file, until limit bytes are read or decoded, and says why they are broken, if they are.
// A zlib stream ends with the Adler-32 of its data: one that disagrees is a check value that
// disagrees. Data that does not inflate is a flaw that PDF readers pass over, showing the rest of
// the document; flaws spread through the file are a wrong lock string's (TFlawSpread). A stream
// whose writer left its Adler-32 out, "endstream" right behind its deflate data, is taken as it
// is. The streams of an encrypted document are not to be inflated as they stand: the caller
// leaves them alone.
std::optional<TFormatEnd> PdfStreamsBreak(TFinishedOutput& output,
                                          std::span<const TPdfXrefEntry> entries,
                                          std::int64_t limit);

} // namespace cofferly
