// A libFuzzer target for every kind the check reads (see FuzzedOutput.h). The kind comes from the
// environment: COFFERLY_FUZZ_KIND names it by its key (png, zip, gzip, ...; KindKey), and the
// output is named fuzzed with the kind's first suffix. With COFFERLY_FUZZ_LIST set, the target
// prints the kinds of the registry, one a line, and ends: scripts/fuzz.sh fuzzes each of them.
//
// Bit 1 of the first input byte names the output outside every kind instead, so that its content
// alone picks the reader; bit 2 turns --verify's full decoding on.

#include "FuzzedOutput.h"
#include "checks/FormatCheck.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

using namespace cofferly;

std::string& FuzzedName() {
    static std::string name;
    return name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("COFFERLY_FUZZ_LIST") != nullptr) {
        std::set<std::string> listed;
        for (const TFormatKind& kind : FormatKinds())
            if (listed.insert(KindKey(kind)).second)
                std::printf("%s\n", KindKey(kind).c_str());
        std::exit(0);
    }
    const char* key = std::getenv("COFFERLY_FUZZ_KIND");
    for (const TFormatKind& kind : FormatKinds())
        if (key != nullptr && KindKey(kind) == key)
            FuzzedName() =
                "fuzzed" + std::string(kind.Suffixes.empty() ? "" : kind.Suffixes.front());
    if (FuzzedName().empty()) {
        std::fprintf(stderr, "set COFFERLY_FUZZ_KIND to a kind that COFFERLY_FUZZ_LIST=1 lists\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool byContent = size > 0 && (data[0] & 2) != 0;
    const bool verify = size > 0 && (data[0] & 4) != 0;
    TFormatCheck check({.Verify = verify});
    fuzz::JudgeFuzzedOutput({data, size}, check, byContent ? "fuzzed.bin" : FuzzedName(),
                            ioNotValidFormat);
    return 0;
}
