#include "PathNames.h"

namespace cofferly {
namespace {

#ifdef _WIN32
constexpr const char* Separators = "\\/";
constexpr char Separator = '\\';

// Where the name part starts: after the last separator, or after a bare drive ("C:name").
std::size_t NameStart(const std::string& path) {
    const auto separator = path.find_last_of(Separators);
    if (separator != std::string::npos)
        return separator + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}
#else
constexpr const char* Separators = "/";
constexpr char Separator = '/';

std::size_t NameStart(const std::string& path) {
    const auto separator = path.rfind('/');
    return separator == std::string::npos ? 0 : separator + 1;
}
#endif

bool IsSeparator(char c) {
    return std::string_view(Separators).find(c) != std::string_view::npos;
}

} // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t start = NameStart(path);
    if (start == 0)
        return ".";
    // The root itself ("/", "C:\") and a drive's current folder ("C:") keep what names them.
    const bool rootOnly =
        start == 1 || (start <= 3 && path.size() >= 2 && path[1] == ':' && Separator == '\\');
    if (rootOnly)
        return path.substr(0, start);
    return path.substr(0, start - 1);
}

std::string NameIn(const std::string& path) {
    return path.substr(NameStart(path));
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || IsSeparator(folder.back()))
        return folder + name;
    return folder + Separator + name;
}

} // namespace cofferly
