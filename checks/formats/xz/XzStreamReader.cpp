// xz streams decoded by liblzma, which compares each block's check and the index; the zero bytes
// of stream padding between and after streams belong to the file.

#include "XzStreamReader.h"

#include "XzFormat.h"
#include "checks/decoders/Liblzma.h"
#include "checks/streams/MemberStreamReader.h"

namespace cofferly {
namespace {

class TXzStreamReader final : public TMemberStreamReader {
public:
    explicit TXzStreamReader(std::unique_ptr<TDecoder> decoder)
        : TMemberStreamReader(std::move(decoder), XzMagicSize, true) {}

    std::string_view Kind() const override { return "xz"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override {
        return HoldsMagic(XzMagic, magic);
    }
};

} // namespace

std::unique_ptr<TStreamReader> MakeXzStreamReader() {
    std::unique_ptr<TDecoder> decoder = MakeXzDecoder(xsOne);
    if (!decoder)
        return nullptr;
    return std::make_unique<TXzStreamReader>(std::move(decoder));
}

} // namespace cofferly
