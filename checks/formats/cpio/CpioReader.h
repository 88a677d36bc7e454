#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A cpio archive in any of its header forms (new, new with checksums, portable ASCII, old binary
// of either byte order): its entries, header, name and data each, walked to the one named
// "TRAILER!!!". Every header must hold its form's magic and numbers written as the form writes
// them, every entry's data must lie within the output, and in the checksummed form a regular
// file's bytes must add up to its header's checksum (compared as far as DecodeLimit allows);
// anything else is a broken structure. The archive ends behind the trailer, and behind the NULs
// that cpio pads it with where they run to the next 512-byte block. Two bytes of binary magic say
// little: such a file whose first header does not hold is not taken for cpio.
class TCpioReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
