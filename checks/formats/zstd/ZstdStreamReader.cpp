// zstd frames decoded by libzstd, which compares a frame's content checksum where it has one;
// skippable frames are passed over by the decoder as part of the file.

#include "ZstdStreamReader.h"

#include "ZstdFrames.h"
#include "checks/decoders/Libzstd.h"
#include "checks/streams/MemberStreamReader.h"

namespace cofferly {
namespace {

class TZstdStreamReader final : public TMemberStreamReader {
public:
    explicit TZstdStreamReader(std::unique_ptr<TDecoder> decoder)
        : TMemberStreamReader(std::move(decoder), ZstdMagicSize, false) {}

    std::string_view Kind() const override { return "zstd"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override {
        return StartsZstdFrame(magic);
    }
};

} // namespace

std::unique_ptr<TStreamReader> MakeZstdStreamReader() {
    std::unique_ptr<TDecoder> decoder = MakeZstdDecoder();
    if (!decoder)
        return nullptr;
    return std::make_unique<TZstdStreamReader>(std::move(decoder));
}

} // namespace cofferly
