/*
 * Declares a gzip reader that keeps one zlib state across members.
 */
#pragma once

#include "MemberStreamReader.h"

#include <array>
#include <zlib.h>

namespace cofferly {

// gzip members decoded by zlib, which compares each one's CRC-32 and length.
class TGzipStreamReader final : public TMemberStreamReader {
public:
    TGzipStreamReader();
    // zlib's state points back to its own z_stream, so a copied reader could not decode with it.
    TGzipStreamReader(const TGzipStreamReader&) = delete;
    TGzipStreamReader& operator=(const TGzipStreamReader&) = delete;
    ~TGzipStreamReader() override;

    std::string_view Kind() const override { return "gzip"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override;
    bool Restart() override;
    TDecoded Decode(std::span<const std::uint8_t> bytes) override;

    z_stream stream_{};
    // Set once inflateInit2 has succeeded; it tells the destructor whether there is state to
    // release.
    bool ready_ = false;
    std::array<std::uint8_t, 64 * 1024> decoded_{};
};

} // namespace cofferly
