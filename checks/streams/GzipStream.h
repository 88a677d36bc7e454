#pragma once

#include "StreamReader.h"

#include <array>
#include <cstdint>
#include <zlib.h>

namespace cofferly {

// A gzip stream decoded as it passes, member after member, each member's CRC-32 and length
// compared by zlib: it ends behind the last member that another member's magic bytes do not
// follow. A member that fails to decode is a wrong lock string, unless it starts where the fill
// may start (magic bytes that the key bytes hold by chance).
class TGzipStream final : public TStreamReader {
public:
    TGzipStream();
    TGzipStream(const TGzipStream&) = delete;
    TGzipStream& operator=(const TGzipStream&) = delete;
    ~TGzipStream() override;

    std::string_view Kind() const override { return "gzip"; }
    void Feed(std::span<const std::uint8_t> bytes) override;
    TFormatEnd Finish(std::int64_t fillStart) override;

private:
    enum class TState { sMember, sBetween, sEnded, sFailed };

    // Decodes from the bytes; gives how many it took.
    std::size_t Decode(std::span<const std::uint8_t> bytes);
    // Takes bytes after a member's end as long as they may be another member's magic bytes.
    std::size_t LookForMember(std::span<const std::uint8_t> bytes);

    z_stream stream_{};
    bool ready_ = false;
    TState state_ = TState::sMember;
    // Bytes fed so far, where the current member started, and where the last whole one ended.
    std::int64_t fed_ = 0;
    std::int64_t memberStart_ = 0;
    std::int64_t end_ = 0;
    std::size_t magicSeen_ = 0;
    std::array<std::uint8_t, 64 * 1024> decoded_{};
};

} // namespace cofferly
