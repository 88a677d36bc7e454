#include "EntryData.h"

#include "checks/Crc32.h"
#include "checks/decoders/Zlib.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace cofferly {
namespace {

constexpr std::uint16_t EncryptedFlag = 0x0001;
constexpr std::uint16_t Stored = 0;
constexpr std::uint16_t Deflated = 8;
constexpr std::size_t ChunkSize = std::size_t{256} << 10;

// The entry's packed data, read a chunk at a time.
class TPackedData {
public:
    TPackedData(TFinishedOutput& output, std::int64_t start, std::uint64_t size)
        : output_(output), offset_(start), left_(size), chunk_(ChunkSize) {}

    bool Done() const { return left_ == 0; }
    // The next chunk; empty when the output ends before the data does.
    std::span<const std::uint8_t> Next() {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left_, chunk_.size()));
        const std::size_t read = output_.ReadAt(offset_, std::span(chunk_.data(), count));
        offset_ += static_cast<std::int64_t>(read);
        left_ -= read;
        return std::span(chunk_.data(), read);
    }

private:
    TFinishedOutput& output_;
    std::int64_t offset_;
    std::uint64_t left_;
    std::vector<std::uint8_t> chunk_;
};

class TCrc {
public:
    void Add(std::span<const std::uint8_t> bytes) {
        value_ = Crc32Of(bytes, value_);
        size_ += bytes.size();
    }
    bool Matches(const TCentralEntry& entry) const {
        return value_ == entry.Crc && size_ == entry.OriginalSize;
    }

private:
    std::uint32_t value_ = 0;
    std::uint64_t size_ = 0;
};

// Stored data is its own original: as long as the entry claims, and of the entry's CRC.
bool StoredIntact(TFinishedOutput& output, const TCentralEntry& entry, std::int64_t dataStart) {
    if (entry.CompressedSize != entry.OriginalSize ||
        entry.CompressedSize > std::numeric_limits<std::int64_t>::max())
        return false;
    return Crc32At(output, dataStart, static_cast<std::int64_t>(entry.CompressedSize)) == entry.Crc;
}

// One byte more than the entry claims to unpack to.
std::int64_t PastClaim(const TCentralEntry& entry) {
    constexpr std::uint64_t Most = std::numeric_limits<std::int64_t>::max() - 1;
    return static_cast<std::int64_t>(std::min(entry.OriginalSize, Most)) + 1;
}

// Inflates until the stream's end, and stops early when the data unpacks to more than the entry
// claims, so that a hostile archive cannot keep it busy beyond its own claim.
bool DeflatedIntact(TPackedData& data, const TCentralEntry& entry) {
    const std::unique_ptr<TDecoder> inflater = MakeInflater(dwRaw);
    if (!inflater->Start())
        throw std::bad_alloc();
    TCrc crc;
    const TDecodeTarget target{PastClaim(entry),
                               [&crc](std::span<const std::uint8_t> bytes) { crc.Add(bytes); }};
    while (!data.Done()) {
        const auto chunk = data.Next();
        if (chunk.empty())
            return false;
        const TDecodeStep step = inflater->Decode(chunk, target);
        if (step.Status == dsEnded)
            return crc.Matches(entry);
        if (step.Status != dsMore || inflater->Decoded() >= target.Limit)
            return false;
    }
    // All the data was given and the stream did not end.
    return false;
}

} // namespace

bool EntryDataIntact(TFinishedOutput& output, const TCentralEntry& entry, std::int64_t dataStart) {
    if ((entry.Flags & EncryptedFlag) != 0 || (entry.Method != Stored && entry.Method != Deflated))
        return true;
    if (entry.Method == Stored)
        return StoredIntact(output, entry, dataStart);
    TPackedData data(output, dataStart, entry.CompressedSize);
    return DeflatedIntact(data, entry);
}

} // namespace cofferly
