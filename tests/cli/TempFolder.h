#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cofferly::test {

using TBytes = std::vector<std::uint8_t>;

// A fresh folder, removed with everything in it when the object goes.
class TTempFolder {
public:
    TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder();

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, const TBytes& bytes);
TBytes ReadBytes(const std::filesystem::path& path);
// size bytes of a fixed pseudo-random sequence that depends on seed.
TBytes PatternBytes(std::size_t size, std::uint32_t seed);

} // namespace cofferly::test
