#pragma once

#include "PdfXrefStream.h"
#include "engine/FileLayer.h"

#include <optional>
#include <span>
#include <vector>

namespace cofferly {

// The first bytes of the object an entry points at: Found when they start with "N G obj" with the
// entry's number, and its dictionary when one follows and closes within 4 KiB. The dictionary's
// tokens point into Bytes.
struct TPdfObjectHead {
    bool Found = false;
    std::vector<std::uint8_t> Bytes;
    std::optional<TPdfDictionary> Dictionary;
};
TPdfObjectHead ReadPdfObjectHead(TFinishedOutput& output, const TPdfXrefEntry& entry);

// Compares a PDF's cross-reference entries with the objects they point at: each must point at
// "N G obj" with its own object number, and a stream whose /Length is a direct number must have
// "endstream" right behind that many bytes (an end-of-line between them or not).
//
// Real PDFs often have offsets that are off: bytes added before "%PDF-", or a document edited
// after it was written, shift every object from some point on, and PDF readers rebuild the
// cross-reference and open them all the same. A mistyped lock string garbles bytes spread over
// the whole file instead, so it leaves entries that do not agree scattered among ones that do.
// The entries are therefore judged in the order of their offsets: an entry that does not agree
// followed by one that does is what a wrong lock string shows; entries that agree up to some
// point and not after it are a shifted document, which is no broken structure.
bool PdfObjectsAgree(TFinishedOutput& output, std::span<const TPdfXrefEntry> entries);

} // namespace cofferly
