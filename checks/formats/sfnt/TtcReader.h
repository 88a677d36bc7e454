#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>
#include <string_view>

namespace cofferly {

// A TrueType or OpenType collection starts with "ttcf" and its version, 1.0 or 2.0, whose high
// byte is 0.
inline constexpr std::array<TMagic, 1> TtcMagic{{{0, std::string_view("ttcf\0", 5)}}};

// A TrueType or OpenType collection: its header, the offset of each font's table directory, and
// those directories walked as TSfntReader walks one font's, the tables that fonts share judged
// once: each checksum compared with its table's bytes. A version other than 1.0 or 2.0, no fonts,
// a directory or table outside the output, tables that overlap, or two or more checksums that
// disagree are a broken structure. The collection ends behind its last table (or the digital
// signature that version 2.0 may put after it), with the zeros that pad it to four bytes.
class TTtcReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
