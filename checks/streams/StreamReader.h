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
    virtual void Feed(std::span<const std::uint8_t> bytes) = 0;
    // Where the format ended, once every byte was fed; fillStart is where the fill may start.
    virtual TFormatEnd Finish(std::int64_t fillStart) = 0;
};

// The reader for a stream whose first bytes are head, or null for a kind no stream reader follows.
std::unique_ptr<TStreamReader> StreamReaderFor(std::span<const std::uint8_t> head);

// The kind whose magic bytes head holds all but one or two of, where that is no chance: a
// mistyped lock string that garbled them, which the stream is then reported for. Only kinds
// whose magic bytes are four or more and not text (xz, zstd) are judged so. Empty for none.
std::string_view GarbledStreamHead(std::span<const std::uint8_t> head);

// Enough of a stream's head to choose its reader.
inline constexpr std::size_t StreamHeadSize = 8;

} // namespace cofferly
