#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A KeePass database of the second generation starts with its two signatures, 0x9AA2D903 and
// 0xB54BFB67, little-endian.
inline constexpr std::array<TMagic, 1> KdbxMagic{{{0, "\x03\xD9\xA2\x9A\x67\xFB\x4B\xB5"}}};

// A KeePass database (.kdbx): its version, then the header fields up to the end-of-header field,
// each field of a known size (the cipher's id, the compression flags, the seeds, the transform
// rounds, the stream keys) as long as KeePass needs it. Version 4 keeps the SHA-256 of the header
// behind it, which is compared, and the header's HMAC, and then its payload in HMAC blocks (an
// HMAC, a size, the data), the last one empty: the database ends behind it. Version 3 keeps its
// check values inside the encrypted payload, which runs to the end of the file: encrypted with a
// block cipher, it ends at the first cipher block boundary from where the fill may start;
// encrypted with ChaCha20, its end is left unsettled. A header that runs past the output, or a
// version after 4, is broken, as KeePass refuses it.
class TKdbxReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
