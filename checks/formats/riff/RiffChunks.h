#pragma once

#include <array>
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

// What a RIFF's top-level chunks show of its form: its first chunk (a LIST by its list type)
// and whether the chunks its decoders need were there.
class TRiffTopChunks {
public:
    // Notes the next top-level chunk by its id, or a LIST by its list type.
    void Note(std::span<const std::uint8_t> name);
    // Whether the RIFF holds what its form's decoders need: WAV a format and a data chunk, AVI a
    // header list first and a movie list, AVI's further RIFFs a movie list, WebP an image chunk
    // first.
    bool Hold(std::span<const std::uint8_t> form) const;

private:
    std::array<std::uint8_t, 4> first_{};
    bool noted_ = false;
    bool format_ = false;
    bool data_ = false;
    bool movie_ = false;
};

} // namespace cofferly
