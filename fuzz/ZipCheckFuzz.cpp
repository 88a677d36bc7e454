// A libFuzzer target for the ZIP check (see FuzzedOutput.h). Built twice: for the structure
// alone, and with every entry unpacked and compared with its CRC (COFFERLY_FUZZ_VERIFY_ENTRIES).

#include "FuzzedOutput.h"
#include "checks/FormatCheck.h"

// Bit 1 of the first byte names the output outside the ZIP family, so that its content decides.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cofferly;
    TFormatCheck check({.VerifyZip = COFFERLY_FUZZ_VERIFY_ENTRIES != 0});
    const bool outsideTheFamily = size > 0 && (data[0] & 2) != 0;
    fuzz::JudgeFuzzedOutput({data, size}, check, outsideTheFamily ? "fuzzed.bin" : "fuzzed.zip",
                            ioNotValidFormat);
    return 0;
}
