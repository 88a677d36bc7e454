#include "Decoder.h"

namespace cofferly {

TDecoder::TDecoder(std::size_t outputSize) : output_(outputSize) {}

bool TDecoder::Start() {
    decoded_ = 0;
    return Restart();
}

TDecodeStep TDecoder::Decode(std::span<const std::uint8_t> input, const TDecodeTarget& target) {
    return Run(input, target, false);
}

TDecodeStep TDecoder::DecodeLast(std::span<const std::uint8_t> input, const TDecodeTarget& target) {
    return Run(input, target, true);
}

// The library is called at least once, so that output it holds back comes out even without new
// input, and again while it fills the whole output buffer: it may hold more.
TDecodeStep TDecoder::Run(std::span<const std::uint8_t> input, const TDecodeTarget& target,
                          bool last) {
    std::size_t taken = 0;
    TCall call{};
    do {
        call = Call(input.subspan(taken), output_, last);
        taken += call.Taken;
        decoded_ += static_cast<std::int64_t>(call.Given);
        if (target.Sink && call.Given > 0)
            target.Sink(std::span(output_).first(call.Given));
        if (call.Status != dsMore)
            return {taken, call.Status};
        if (decoded_ >= target.Limit)
            return {taken, dsMore};
    } while (taken < input.size() || call.Given == output_.size());
    return {taken, dsMore};
}

} // namespace cofferly
