#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cofferly::test {

using TBytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TTempFolder {
public:
    TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder();

    const std::filesystem::path& Root() const { return root_; }
    // The full path of name inside the folder, as a job or a program is given it.
    std::string Path(const std::string& name) const;
    // Writes bytes to name inside the folder and gives its full path.
    std::string Write(const std::string& name, const TBytes& bytes) const;
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path root_;
};

// A path as the program takes it (UTF-8 on every system) as the standard library takes it.
std::filesystem::path FsPath(const std::string& path);

void WriteBytes(const std::filesystem::path& path, const TBytes& bytes);
TBytes ReadBytes(const std::filesystem::path& path);
// The file's lines, without their line ends.
std::vector<std::string> LinesOf(const std::filesystem::path& path);
#ifndef _WIN32
// The permission bits of a file (mode & 07777).
unsigned ModeOf(const std::filesystem::path& path);
#endif

// size bytes of a fixed pseudo-random sequence that depends on seed; a few thousand of them hold
// every byte value.
TBytes SampleBytes(std::size_t size, std::uint32_t seed = 1);

} // namespace cofferly::test
