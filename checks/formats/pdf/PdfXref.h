#pragma once

#include "PdfXrefStream.h"
#include "checks/FormatReader.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cofferly {

// A PDF's cross-reference sections, read from the one "startxref" names back along the /Prev
// offsets of incremental updates (and a hybrid file's /XRefStm): classic "xref" tables of
// 20-byte entries, and cross-reference streams. It collects the in-use entries, at most budget
// of them, and at most a bounded number of sections. A table whose trailer does not parse, and a
// stream whose data does not inflate, are broken: PDF readers rebuild a cross-reference they
// cannot read, but a document's writer leaves it whole.
class TPdfXref {
public:
    TPdfXref(TFinishedOutput& output, std::size_t budget) : output_(output), budget_(budget) {}

    void ReadFrom(std::int64_t offset);

    const std::vector<TPdfXrefEntry>& Entries() const { return entries_; }
    // Why a section is broken, if one is.
    const std::optional<TFormatEnd>& Broken() const { return broken_; }
    // Whether a trailer names an /Encrypt dictionary: the document's streams are encrypted.
    bool Encrypted() const { return encrypted_; }

private:
    // Reads the section at offset; gives the offsets of the sections it names, if any.
    std::vector<std::int64_t> Section(std::int64_t offset);
    std::vector<std::int64_t> Table(std::int64_t offset);
    std::vector<std::int64_t> Stream(std::int64_t offset);
    // The offsets a trailer or a cross-reference stream's dictionary names: /Prev and /XRefStm.
    std::vector<std::int64_t> Named(const TPdfDictionary& dictionary);
    void Break(std::string_view reason, TBreak kind);

    TFinishedOutput& output_;
    std::size_t budget_;
    std::vector<TPdfXrefEntry> entries_;
    std::optional<TFormatEnd> broken_;
    bool encrypted_ = false;
};

} // namespace cofferly
