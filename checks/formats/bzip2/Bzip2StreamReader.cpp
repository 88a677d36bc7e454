// bzip2 streams decoded by libbz2, which compares each block's CRC and the stream's combined CRC.

#include "Bzip2StreamReader.h"

#include "Bzip2Scan.h"
#include "checks/decoders/Libbz2.h"
#include "checks/streams/MemberStreamReader.h"

namespace cofferly {
namespace {

class TBzip2StreamReader final : public TMemberStreamReader {
public:
    explicit TBzip2StreamReader(std::unique_ptr<TDecoder> decoder)
        : TMemberStreamReader(std::move(decoder), 4, false) {}

    std::string_view Kind() const override { return "bzip2"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override {
        return StartsBzip2Stream(magic);
    }
};

} // namespace

std::unique_ptr<TStreamReader> MakeBzip2StreamReader() {
    std::unique_ptr<TDecoder> decoder = MakeBzip2Decoder();
    if (!decoder)
        return nullptr;
    return std::make_unique<TBzip2StreamReader>(std::move(decoder));
}

} // namespace cofferly
