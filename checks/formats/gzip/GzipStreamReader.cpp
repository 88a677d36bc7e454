/*
 * Sets up the shared member reader with a gzip inflater and the magic's length, and tells it
 * whether given bytes open a member.
 */
#include "GzipStreamReader.h"

#include "GzipFormat.h"
#include "checks/decoders/Zlib.h"

namespace cofferly {

TGzipStreamReader::TGzipStreamReader()
    : TMemberStreamReader(MakeInflater(dwGzip), GzipMagicSize, false) {}

bool TGzipStreamReader::StartsMember(std::span<const std::uint8_t> magic) const {
    return HoldsMagic(GzipMagic, magic);
}

std::unique_ptr<TStreamReader> MakeGzipStreamReader() {
    return std::make_unique<TGzipStreamReader>();
}

} // namespace cofferly
