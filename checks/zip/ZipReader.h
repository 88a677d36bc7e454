#pragma once

#include "ZipFormat.h"
#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A ZIP archive starts with its first entry's local header, an empty one with its end record.
inline constexpr std::array<TMagic, 1> ZipMagic{{{0, LocalHeader::Signature}}};
inline constexpr std::array<TMagic, 1> EmptyZipMagic{{{0, EndRecord::Signature}}};

// A ZIP archive, judged by its structure as unzip, Python's zipfile and bsdtar find it
// (ZipStructure.h): an end record before the fill, with the central directory where it says and
// every entry's local header where the directory points, and the stored and deflated entries among
// them unpacking to their sizes and CRC-32s, the first MiB of their data or, with Verify, every
// entry's all. Its end is where ZipCut.h says. Bytes that show no part of a ZIP archive
// are another kind; parts with no archive that holds are broken.
class TZipReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
