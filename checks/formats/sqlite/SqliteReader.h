#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The header string a SQLite database starts with, its NUL included.
inline constexpr std::array<TMagic, 1> SqliteMagic{
    {{0, std::string_view("SQLite format 3\0", 16)}}};

// A SQLite database: its 100-byte header's fixed fields checked as SQLite checks them (page size,
// read version, payload fractions 64/32/32, usable size, schema format, text encoding),
// then its b-tree pages walked from the schema on page 1 (see SqliteTrees.h) and its freelist's
// trunk pages, all within a budget of pages. A field or page SQLite would find malformed is a
// broken structure. The database ends after its size in pages, which the header gives when its
// "version valid for" number equals its change counter; otherwise the end is unsettled.
class TSqliteReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
