#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cofferly {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TTempFolder {
public:
    TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder();

    const std::filesystem::path& Root() const { return root_; }
    // The full path of name inside the folder, as the job is given it.
    std::string Path(const std::string& name) const;
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path root_;
};

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// The permission bits of a file (mode & 07777).
unsigned ModeOf(const std::string& path);

} // namespace cofferly
