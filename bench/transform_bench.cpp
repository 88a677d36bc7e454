#include "RatioReporter.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>

namespace cofferly {
namespace {

// The block transform must run at least this many times as fast as the per-byte loops below.
constexpr double TargetRatio = 15.0;

// The per-byte loops the block transform is measured against: every position works out its key
// index and its offset with modulo arithmetic, as a first straightforward version would.
// Kept out of line so that, like LockBlock and UnlockBlock, they run as one call per block.
[[gnu::noinline]] void BaselineLock(const TKeyString& keyString, TConstBlockSpan input,
                                    TBlockSpan output) {
    for (std::size_t p = 0; p < BlockSize; ++p)
        output[p] = static_cast<std::uint8_t>((input[p] ^ keyString[(p + 1) % KeyLength]) +
                                              (p + 1) % OffsetModulus);
}

[[gnu::noinline]] void BaselineUnlock(const TKeyString& keyString, TConstBlockSpan input,
                                      TBlockSpan output) {
    for (std::size_t p = 0; p < BlockSize; ++p)
        output[p] = static_cast<std::uint8_t>((input[p] - (p + 1) % OffsetModulus) ^
                                              keyString[(p + 1) % KeyLength]);
}

// Moving a block with no work on its bytes: the floor that the transform's speed is set against,
// on a processor or emulator whose own figures say little by themselves.
[[gnu::noinline]] void CopyBlock(const TKeyString&, TConstBlockSpan input, TBlockSpan output) {
    std::memcpy(output.data(), input.data(), BlockSize);
}

// One input block of noise and the key string of a short lock string; both stay in cache.
struct TBlocks {
    TBlocks() {
        std::mt19937 noise(20240611);
        for (auto& byte : input)
            byte = static_cast<std::uint8_t>(noise());
    }

    TKeyString keyString = MakeKeyString("benchmark");
    TBlock input{};
    TBlock output{};
};

using TBlockTransform = void (*)(const TKeyString&, TConstBlockSpan, TBlockSpan);

void TransformBench(benchmark::State& state, TBlockTransform transform) {
    TBlocks blocks;
    for (auto _ : state) {
        // The input escapes and memory is clobbered every round, so no round can be folded into
        // another or dropped because its result looks unused.
        benchmark::DoNotOptimize(blocks.input.data());
        transform(blocks.keyString, blocks.input, blocks.output);
        benchmark::DoNotOptimize(blocks.output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(BlockSize));
}

} // namespace
} // namespace cofferly

int main(int argc, char** argv) {
    using namespace cofferly;
    benchmark::RegisterBenchmark("LockBlock", TransformBench, LockBlock);
    benchmark::RegisterBenchmark("UnlockBlock", TransformBench, UnlockBlock);
    benchmark::RegisterBenchmark("BaselineLock", TransformBench, BaselineLock);
    benchmark::RegisterBenchmark("BaselineUnlock", TransformBench, BaselineUnlock);
    benchmark::RegisterBenchmark("CopyBlock", TransformBench, CopyBlock);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter(
        {{"the per-byte loop",
          {{"LockBlock", "BaselineLock"}, {"UnlockBlock", "BaselineUnlock"}},
          TargetRatio},
         {"memcpy of the block", {{"LockBlock", "CopyBlock"}, {"UnlockBlock", "CopyBlock"}}, {}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
