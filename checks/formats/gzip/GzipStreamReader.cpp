#include "GzipStreamReader.h"

#include "GzipFormat.h"
#include "checks/decoders/Zlib.h"

#include <algorithm>

namespace cofferly {

TGzipStreamReader::TGzipStreamReader()
    : TMemberStreamReader(MakeInflater(dwGzip), GzipMagic.size(), false) {}

bool TGzipStreamReader::StartsMember(std::span<const std::uint8_t> magic) const {
    return std::equal(GzipMagic.begin(), GzipMagic.end(), magic.begin(), magic.end());
}

std::unique_ptr<TStreamReader> MakeGzipStreamReader() {
    return std::make_unique<TGzipStreamReader>();
}

} // namespace cofferly
