#include "SampleCache.h"

#include "ArchiveMaker.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace cofferly::test {
namespace {

namespace fs = std::filesystem;

// FNV-1a: lock strings of hundreds of characters still give a short file name.
std::string HashHex(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (char& digit : hex) {
        digit = Digits[hash >> 60];
        hash <<= 4;
    }
    return hex;
}

// What the maker's output may depend on: the maker, the kind, the lock string and the file name
// it is written under (a writer such as gzip records it).
std::string KeptName(const char* maker, const std::string& kind, const std::string& path,
                     std::string_view lockString) {
    return fs::path(maker).stem().string() + "." + kind + "." + HashHex(lockString) + "." +
           fs::path(path).filename().string();
}

// Keeps the made file for the next call. It is copied under a name of this process first and then
// renamed, so that a test running beside this one never copies half of it. Keeping is a saving,
// not a duty: a folder this user cannot write to leaves the next call to make the file again.
void Keep(const fs::path& made, const fs::path& kept) {
    std::error_code error;
    fs::create_directories(kept.parent_path(), error);
    const fs::path part = kept.string() + ".part" + std::to_string(::getpid());
    if (fs::copy_file(made, part, fs::copy_options::overwrite_existing, error))
        fs::rename(part, kept, error);
    if (error)
        fs::remove(part, error);
}

} // namespace

int RunSampleMaker(const char* maker, const std::string& kind, const std::string& path,
                   std::string_view lockString) {
    const auto make = [&] {
        return RunProgram({"python3", maker, kind, path, std::string(lockString)}, false);
    };
    const char* folder = std::getenv("COFFERLY_SAMPLE_CACHE");
    if (folder == nullptr || *folder == '\0')
        return make();
    const fs::path kept = fs::path(folder) / KeptName(maker, kind, path, lockString);
    std::error_code error;
    if (fs::copy_file(kept, path, fs::copy_options::overwrite_existing, error))
        return 0;
    if (const int status = make(); status != 0)
        return status;
    Keep(path, kept);
    return 0;
}

} // namespace cofferly::test
