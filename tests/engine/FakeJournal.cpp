/*
 * Builds the expected journal of a job over the fake file layer, in parts that a test joins with
 * Append: the setup once, one block part for each pass, then the end. File operations and observer
 * reports are interleaved, because both go into the same journal. Entries are compared as whole
 * strings, so a text changed here must change where it is journalled too.
 */
#include "FakeJournal.h"

#include "RecordingObserver.h"

namespace cofferly {

std::vector<std::string> FakeSetupJournal(TLockMode mode, const std::string& input,
                                          const std::string& output, std::int64_t inputBlocks) {
    const std::string blocks = std::to_string(inputBlocks);
    return {
        "ModeChosen(" + ModeName(mode) + ", " + input + ")",
        "open input " + input,
        "size " + input,
        "InputOpened(" + blocks + ")",
        "OutputNamed(" + output + ")",
        "create output " + output,
        "SetupDone",
        "LoopStarting(" + blocks + ")",
    };
}

std::vector<std::string> FakeBlockJournal(const std::string& input, const std::string& output,
                                          std::int64_t block) {
    return {
        "read " + input, "size " + output,  "BlockProgress(" + std::to_string(block) + ")",
        "ProcessEvents", "write " + output, "end test " + input,
    };
}

std::vector<std::string> FakeEndJournal(TLockMode mode, const std::string& input,
                                        const std::string& output, bool halted) {
    const std::string ended =
        "JobEnded(" + std::string(halted ? "true" : "false") + ", " + ModeName(mode) + ")";
    // No sync entry belongs here: a job stopped in its block loop goes straight from closing the
    // input to discarding the output.
    if (halted)
        return {"close " + input, "discard " + output, ended};
    return {"close " + input, "sync " + output, "put in place " + output,
            "sync folder of " + output, ended};
}

void Append(std::vector<std::string>& journal, const std::vector<std::string>& entries) {
    journal.insert(journal.end(), entries.begin(), entries.end());
}

} // namespace cofferly
