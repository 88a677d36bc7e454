#pragma once

#include "PdfXrefStream.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <vector>

namespace cofferly {

// A PDF's cross-reference sections, read from the one "startxref" names back along the /Prev
// offsets of incremental updates (and a hybrid file's /XRefStm): classic "xref" tables of
// 20-byte entries, and cross-reference streams. It collects the in-use entries, at most budget
// of them, and at most a bounded number of sections.
class TPdfXref {
public:
    TPdfXref(TFinishedOutput& output, std::size_t budget) : output_(output), budget_(budget) {}

    void ReadFrom(std::int64_t offset);

    const std::vector<TPdfXrefEntry>& Entries() const { return entries_; }
    // Whether a cross-reference stream did not inflate.
    bool HasCorruptStream() const { return corrupt_; }

private:
    // Reads the section at offset; gives the offsets of the sections it names, if any.
    std::vector<std::int64_t> Section(std::int64_t offset);
    std::vector<std::int64_t> Table(std::int64_t offset);
    std::vector<std::int64_t> Stream(std::int64_t offset);

    TFinishedOutput& output_;
    std::size_t budget_;
    std::vector<TPdfXrefEntry> entries_;
    bool corrupt_ = false;
};

} // namespace cofferly
