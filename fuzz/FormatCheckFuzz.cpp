// A libFuzzer target for one reader of the format check (see FuzzedOutput.h): every input is an
// unlocked output named as the reader's kind (COFFERLY_FUZZ_NAME). Built once for each reader.

#include "FuzzedOutput.h"
#include "checks/FormatCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cofferly;
    TFormatCheck check({.Verify = true});
    fuzz::JudgeFuzzedOutput({data, size}, check, COFFERLY_FUZZ_NAME, ioNotValidFormat);
    return 0;
}
