/*
 * Gives a test its own folder on disk, whole-file reads and writes, and filler data that is the
 * same on every run. A file that cannot be opened ends in an exception, while a failed removal of
 * the folder is ignored.
 */
#include "TempFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace cofferly::test {

TTempFolder::TTempFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
    // and path_ takes it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "cofferly-cli-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::filesystem::path& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

TBytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TBytes PatternBytes(std::size_t size, std::uint32_t seed) {
    TBytes bytes(size);
    std::uint32_t state = seed * 2654435761u + 1;
    // The top byte is taken because the low bits of such a sequence repeat after few steps.
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

} // namespace cofferly::test
