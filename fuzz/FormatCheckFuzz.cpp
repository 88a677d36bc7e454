// A libFuzzer target for one reader of the format check: every input is taken as the data of an
// unlocked output named as the reader's kind (COFFERLY_FUZZ_NAME), and the check must judge it
// (refuse it, or cut it no longer than it was) without reading outside its buffers,
// overflowing, or running long. Built once for each reader.

#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "tests/zipcheck/MemoryOutput.h"
#include "zipcheck/FormatCheck.h"

#include <cstdlib>
#include <vector>

namespace {

using namespace cofferly;

const TKeyBlock& FuzzKeyBlock() {
    static const TKeyBlock keyBlock = MakeKeyBlock(MakeKeyString("Secret7"));
    return keyBlock;
}

} // namespace

// The first byte steers: bit 0 fills the last block with the key block's bytes, as unlocking a
// bag does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t steer = data[0];
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if ((steer & 1) != 0)
        for (std::size_t offset = bytes.size(); offset % BlockSize != 0; ++offset)
            bytes.push_back(FuzzKeyBlock()[offset % BlockSize]);
    const auto size0 = static_cast<std::int64_t>(bytes.size());
    test::TMemoryOutput output(std::move(bytes));
    TFormatCheck check;
    try {
        check.Check(output, COFFERLY_FUZZ_NAME, lmUnlock, FuzzKeyBlock());
    } catch (const EInOutError& error) {
        if (error.Code() != ioNotValidFormat)
            std::abort();
        return 0;
    }
    if (output.Size() > size0 || output.Cuts > 1)
        std::abort();
    return 0;
}
