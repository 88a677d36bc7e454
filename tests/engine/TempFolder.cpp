/*
 * Gives a test a private folder and the means to fill it, list it and read files back. The folder
 * lives exactly as long as its TTempFolder object. The free functions take full paths and work on
 * files anywhere; where they cannot open, write or query a file they throw std::runtime_error.
 */
#include "TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace cofferly {

TTempFolder::TTempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and root_ can
    // take the name only after the call.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cofferly-engine-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw when a file cannot be removed; an exception
    // leaving a destructor would end the test program.
    std::filesystem::remove_all(root_, ignored);
}

std::string TTempFolder::Path(const std::string& name) const {
    return (root_ / name).string();
}

std::string TTempFolder::Write(const std::string& name,
                               const std::vector<std::uint8_t>& bytes) const {
    const std::string path = Path(name);
    WriteBytes(path, bytes);
    return path;
}

std::vector<std::string> TTempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no specified order; sorting lets tests compare lists
    // directly.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // One check covers a failed open as well, since the stream then stays in its failed state.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + path);
    // The mask drops the file type, so a regular file's 0100640 becomes 0640.
    return st.st_mode & 07777;
}

} // namespace cofferly
