#pragma once

#include "PdfDictionary.h"
#include "PdfFlate.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cofferly {

// An in-use object's entry in a cross-reference section: the object's number and where its
// "N G obj" starts; Offset -1 for a classic entry whose own text is not well formed.
struct TPdfXrefEntry {
    std::int64_t Object = 0;
    std::int64_t Offset = 0;
};

// Where a stream's data starts, behind "stream" and its end-of-line, given the offset of the
// text that holds the dictionary and the dictionary; nothing when "stream" does not follow.
std::optional<std::int64_t> PdfStreamData(std::string_view text, std::int64_t textOffset,
                                          const TPdfDictionary& dictionary);

// What a cross-reference stream holds: its type-1 entries, and how its data inflated (pfWhole
// for data with no filter): no entries when it did not (its codes or its Adler-32 disagree, or
// it does not end within its /Length).
struct TPdfXrefStream {
    std::vector<TPdfXrefEntry> Entries;
    TPdfFlate Flate = pfWhole;
};

// The type-1 entries of a cross-reference stream (PDF 1.5): its data inflated with zlib, PNG row
// predictors undone, rows of /W field widths read for each /Index range, at most budget of them.
// Nothing when the stream is not one this can decode (another filter, an indirect /Length, a
// predictor other than None, Sub or Up): its entries are then not checked.
std::optional<TPdfXrefStream> ReadPdfXrefStream(TFinishedOutput& output, std::int64_t dataOffset,
                                                const TPdfDictionary& dictionary,
                                                std::size_t budget);

} // namespace cofferly
