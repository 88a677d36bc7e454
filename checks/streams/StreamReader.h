#pragma once

#include "checks/FormatReader.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace cofferly {

// Follows one format's structure through an unlocked stream as it passes, for output that cannot
// be read again afterwards (standard output): fed every byte in order, fill included, it tells at
// the end where the format ended, as a TFormatReader does for a file.
class TStreamReader {
public:
    virtual ~TStreamReader() = default;

    // The kind's name in messages.
    virtual std::string_view Kind() const = 0;
    // Whether a stream whose first bytes are head is one this reader follows, beyond the kind's
    // magic bytes (a bzip2 stream's block size, a zstd skippable frame's magic).
    virtual bool Follows(std::span<const std::uint8_t> head) const = 0;
    virtual void Feed(std::span<const std::uint8_t> bytes) = 0;
    // Where the format ended, once every byte was fed; fillStart is where the fill may start.
    virtual TFormatEnd Finish(std::int64_t fillStart) = 0;
};

// Makes a kind's stream reader; null where the build lacks the library that decodes the kind.
using TStreamReaderMaker = std::unique_ptr<TStreamReader> (*)();

// The reader for a stream whose first bytes are head: that of the registry's kind whose magic
// bytes head holds, or null for a kind no stream reader follows.
std::unique_ptr<TStreamReader> StreamReaderFor(std::span<const std::uint8_t> head);

// The kind with a stream reader whose magic bytes head holds partly, the way a mistyped lock
// string leaves them (Magic.h), which the stream is then reported for. Empty for none.
std::string_view GarbledStreamHead(std::span<const std::uint8_t> head);

// Enough of a stream's head to choose its reader.
inline constexpr std::size_t StreamHeadSize = 8;

} // namespace cofferly
