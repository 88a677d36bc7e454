#pragma once

#include "checks/streams/MemberStreamReader.h"

namespace cofferly {

// gzip members decoded by zlib, which compares each one's CRC-32 and length.
class TGzipStreamReader final : public TMemberStreamReader {
public:
    TGzipStreamReader();

    std::string_view Kind() const override { return "gzip"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override;
};

std::unique_ptr<TStreamReader> MakeGzipStreamReader();

} // namespace cofferly
