#include "StreamReader.h"

#include "GzipStream.h"

#include <algorithm>
#include <array>

namespace cofferly {

std::unique_ptr<TStreamReader> StreamReaderFor(std::span<const std::uint8_t> head) {
    constexpr std::array<std::uint8_t, 2> GzipMagic{0x1F, 0x8B};
    if (head.size() >= GzipMagic.size() &&
        std::equal(GzipMagic.begin(), GzipMagic.end(), head.begin()))
        return std::make_unique<TGzipStream>();
    return nullptr;
}

} // namespace cofferly
