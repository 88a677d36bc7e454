/*
 * Gives tests a folder of their own and helpers to fill it, list it and read it back. Names come
 * in and go out as UTF-8 strings, turned into library paths by FsPath and back by Utf8.
 */
#include "TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifndef _WIN32
#include <stdlib.h>
#include <sys/stat.h>
#endif

namespace cofferly::test {
namespace {

std::string Utf8(const std::filesystem::path& path) {
#ifdef _WIN32
    // In C++20 u8string gives char8_t characters, which do not convert to std::string, so they are
    // copied one by one.
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.string();
#endif
}

} // namespace

std::filesystem::path FsPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return path;
#endif
}

#ifdef _WIN32
// A name no other folder has yet, tried until one is free: Windows has no mkdtemp.
TTempFolder::TTempFolder() {
    std::random_device random;
    for (;;) {
        root_ =
            std::filesystem::temp_directory_path() / ("cofferly-test-" + std::to_string(random()));
        // False means the name was already taken, and the loop draws another; other failures throw
        // and so end it.
        if (std::filesystem::create_directory(root_))
            return;
    }
}
#else
TTempFolder::TTempFolder() {
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable string, and
    // root_ can be set only afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cofferly-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
}
#endif

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, as an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(root_, ignored);
}

std::string TTempFolder::Path(const std::string& name) const {
    // An absolute name would replace root_ instead of being joined to it.
    return Utf8(root_ / FsPath(name));
}

// Replaces a file already there; a subfolder within name must exist, since opening a stream
// creates none.
std::string TTempFolder::Write(const std::string& name, const TBytes& bytes) const {
    const std::string path = Path(name);
    WriteBytes(FsPath(path), bytes);
    return path;
}

std::vector<std::string> TTempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        names.push_back(Utf8(entry.path().filename()));
    // directory_iterator promises no order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::filesystem::path& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this test covers it too.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

TBytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> LinesOf(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

#ifndef _WIN32
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows symbolic links, so the bits are those of the target.
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + path.string());
    return st.st_mode & 07777;
}
#endif

TBytes SampleBytes(std::size_t size, std::uint32_t seed) {
    TBytes bytes(size);
    std::uint32_t state = seed;
    for (std::uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every system. Seed
        // 1 gives the state 1015568748, whose top byte is 60. The top byte is taken because the
        // low bits of such a generator repeat after short periods.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

} // namespace cofferly::test
