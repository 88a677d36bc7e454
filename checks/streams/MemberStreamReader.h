#pragma once

#include "StreamReader.h"
#include "checks/decoders/Decoder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace cofferly {

// A stream of compressed members one after another (gzip members, xz, zstd or bzip2 streams),
// each decoded as it passes by a decoder that knows where it ends and compares its check values.
// The stream ends behind the last member that another member's magic bytes do not follow. A
// member that fails to decode is a wrong lock string, unless it starts where the fill may start
// (magic bytes that the key bytes hold by chance). A member that needs more memory than the
// decoder may take leaves the stream unjudged: it keeps its whole last block.
class TMemberStreamReader : public TStreamReader {
public:
    bool Follows(std::span<const std::uint8_t> head) const final;
    void Feed(std::span<const std::uint8_t> bytes) final;
    TFormatEnd Finish(std::int64_t fillStart) final;

protected:
    // decoder: one that reads a member from each Start. magicSize: how many bytes tell that a
    // member starts. zerosBetween: NUL bytes between members belong to the stream (xz's stream
    // padding; no lock string holds NUL, so the fill never does).
    TMemberStreamReader(std::unique_ptr<TDecoder> decoder, std::size_t magicSize,
                        bool zerosBetween);

    // Whether a member starts with these magicSize bytes.
    virtual bool StartsMember(std::span<const std::uint8_t> magic) const = 0;

private:
    enum class TState { sMember, sBetween, sEnded, sFailed, sUnjudged };

    std::size_t Between(std::span<const std::uint8_t> bytes);
    std::size_t InMember(std::span<const std::uint8_t> bytes);

    std::unique_ptr<TDecoder> decoder_;
    std::size_t magicSize_;
    bool zerosBetween_;
    TState state_ = TState::sMember;
    bool started_ = false;
    // Bytes fed so far, where the current member started, and where the stream's known part ended.
    std::int64_t fed_ = 0;
    std::int64_t memberStart_ = 0;
    std::int64_t end_ = 0;
    std::vector<std::uint8_t> magic_;
};

} // namespace cofferly
