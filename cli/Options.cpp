#include "Options.h"

#include "UsageError.h"
#include "engine/Constants.h"

#include <charconv>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::string_view FdOption = "--lock-string-fd";

int ParseFd(std::string_view text) {
    int fd = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || fd < 0)
        throw EUsageError(std::string(FdOption) + " needs a descriptor number, not '" +
                          std::string(text) + "'");
    return fd;
}

// The job ends at once, as halted and without a word, on a name of fewer characters than the
// bag extension; here that is refused before anything starts.
void CheckFileName(const std::string& file) {
    if (file.size() < BagExtension.size())
        throw EUsageError("'" + file + "': a file name needs at least " +
                          std::to_string(BagExtension.size()) + " characters; write it as ./" +
                          file);
}

} // namespace

TOptions ParseOptions(int argc, const char* const* argv) {
    TOptions options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.Files.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            options.Help = true;
        } else if (arg == "-V" || arg == "--version") {
            options.Version = true;
        } else if (arg == "-q" || arg == "--quiet") {
            options.Quiet = true;
        } else if (arg == FdOption) {
            if (++i == argc)
                throw EUsageError(std::string(FdOption) + " needs a descriptor number");
            options.LockStringFd = ParseFd(argv[i]);
        } else if (arg.starts_with(std::string(FdOption) + "=")) {
            options.LockStringFd = ParseFd(arg.substr(FdOption.size() + 1));
        } else {
            // Only the name: what follows an '=' may be a secret typed in the wrong place.
            throw EUsageError("unknown option '" + std::string(arg.substr(0, arg.find('='))) + "'");
        }
    }
    if (options.Help || options.Version)
        return options;
    if (options.Files.empty())
        throw EUsageError("no FILE given");
    for (const auto& file : options.Files)
        CheckFileName(file);
    return options;
}

} // namespace cofferly
