#pragma once

#include <cstdint>
#include <span>

namespace cofferly {

// The heads of the RIFF chunks whose fields check one another, each judged from its first bytes
// (HeadSize of them) as the format's decoder judges it: false where it refuses the file.
struct TRiffChunkHead {
    // The chunk's id and the form it must be in.
    const char* Id;
    const char* Form;
    std::size_t HeadSize;
    bool (*Agrees)(std::span<const std::uint8_t> head, std::uint32_t chunkSize);
};

// The chunk head of id in form that has a check; null for none.
const TRiffChunkHead* RiffChunkHead(std::span<const std::uint8_t> form,
                                    std::span<const std::uint8_t> id);

} // namespace cofferly
