#include "PathFacts.h"
#include "Win32Errors.h"
#include "Win32Identity.h"
#include "Win32Text.h"

namespace cofferly {
namespace {

// Opens what stands under path for asking about it only: no access to its data, links followed,
// a folder too (backup semantics).
THandle OpenForFacts(const std::string& path) {
    return THandle(::CreateFileW(WidePath(path).c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

} // namespace

TPathFacts LookAtPath(const std::string& path) {
    const THandle file = OpenForFacts(path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || ::GetFileInformationByHandle(file.Get(), &info) == 0)
        ThrowLastError(path);
    const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool regular = !directory && ::GetFileType(file.Get()) == FILE_TYPE_DISK;
    return {directory, regular, IdentityOf(info)};
}

bool SomethingAt(const std::string& path) {
    return ::GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace cofferly
