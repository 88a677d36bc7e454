#pragma once

#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "engine/OutputCheck.h"
#include "tests/support/MemoryOutput.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace cofferly::fuzz {

inline const TKeyBlock& FuzzKeyBlock() {
    static const TKeyBlock keyBlock = MakeKeyBlock(MakeKeyString("Secret7"));
    return keyBlock;
}

// Hands check an unlocked output named name that holds data without its first byte, which
// steers: with bit 0 set the last block is filled with the key block's bytes, as unlocking a bag
// does. The check must judge it without reading outside its buffers, overflowing or running
// long, and either refuse it with refusedCode or cut it, once at most, no longer than it was;
// anything else aborts, which libFuzzer reports.
inline void JudgeFuzzedOutput(std::span<const std::uint8_t> data, TOutputCheck& check,
                              const std::string& name, int refusedCode) {
    if (data.empty())
        return;
    std::vector<std::uint8_t> bytes(data.begin() + 1, data.end());
    if ((data[0] & 1) != 0)
        for (std::size_t offset = bytes.size(); offset % BlockSize != 0; ++offset)
            bytes.push_back(FuzzKeyBlock()[offset % BlockSize]);
    const auto sizeBefore = static_cast<std::int64_t>(bytes.size());
    test::TMemoryOutput output(std::move(bytes));
    try {
        check.Check(output, name, lmUnlock, FuzzKeyBlock());
    } catch (const EInOutError& error) {
        if (error.Code() != refusedCode)
            std::abort();
        return;
    }
    if (output.Size() > sizeBefore || output.Cuts > 1)
        std::abort();
}

} // namespace cofferly::fuzz
