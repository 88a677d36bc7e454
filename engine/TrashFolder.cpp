#include "TrashFolder.h"

#include "PathNames.h"
#include "SystemErrors.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cofferly {
namespace {

[[noreturn]] void ThrowUnavailable(const std::string& path, int err) {
    throw ETrashUnavailable(path + ": " + SystemErrorText(err));
}

// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash; a relative path counts as none set.
std::string HomeTrashPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return JoinPath(data, "Trash");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return JoinPath(home, ".local/share/Trash");
    throw ETrashUnavailable("no home folder is set");
}

// The device of path, or of the nearest folder above it that exists: where a trash folder still
// to be made would lie.
dev_t DeviceOf(std::string path) {
    struct stat st {};
    while (::stat(path.c_str(), &st) != 0 && path != "/")
        path = FolderOf(path);
    return st.st_dev;
}

// Makes path and every folder above it that is missing, each for the user alone.
void MakeFolders(const std::string& path) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            ThrowUnavailable(folder, errno);
        if (end == std::string::npos)
            return;
    }
}

// Opens the folder name in parent, not through a symbolic link.
TFd OpenFolderIn(int parent, const std::string& name, const std::string& path) {
    TFd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0)
        ThrowUnavailable(path, errno);
    return folder;
}

// Opens, making it where missing, the folder name in parent, which must be the user's own.
TFd OpenOwnFolderIn(int parent, const std::string& name, const std::string& path) {
    if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST)
        ThrowUnavailable(path, errno);
    TFd folder = OpenFolderIn(parent, name, path);
    struct stat st {};
    if (::fstat(folder.Get(), &st) != 0)
        ThrowUnavailable(path, errno);
    if (st.st_uid != ::geteuid())
        throw ETrashUnavailable(path + ": belongs to another user");
    return folder;
}

TTrashFolder WithItsFolders(std::string path, int trash) {
    TFd files = OpenOwnFolderIn(trash, "files", JoinPath(path, "files"));
    TFd info = OpenOwnFolderIn(trash, "info", JoinPath(path, "info"));
    return {std::move(path), std::move(files), std::move(info)};
}

TTrashFolder HomeTrash(const std::string& path) {
    MakeFolders(path);
    const TFd trash(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (trash.Get() < 0)
        ThrowUnavailable(path, errno);
    return WithItsFolders(path, trash.Get());
}

// The highest folder above folder, itself included, that is still on device.
std::string TopFolderOf(std::string folder, dev_t device) {
    while (folder != "/") {
        const std::string parent = FolderOf(folder);
        struct stat st {};
        if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device)
            break;
        folder = parent;
    }
    return folder;
}

// The shared trash $top/.Trash, where the administrator made one as it must be: a folder of
// its own, not a symbolic link, with the sticky bit set so that users keep to their own folders.
TFd SharedTrashIn(int top) {
    TFd shared(::openat(top, ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (shared.Get() < 0 || ::fstat(shared.Get(), &st) != 0 || (st.st_mode & S_ISVTX) == 0)
        return TFd();
    return shared;
}

TTrashFolder VolumeTrash(const std::string& top) {
    const TFd topFolder(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (topFolder.Get() < 0)
        ThrowUnavailable(top, errno);
    const std::string uid = std::to_string(::geteuid());
    if (const TFd shared = SharedTrashIn(topFolder.Get()); shared.Get() >= 0) {
        const std::string path = JoinPath(JoinPath(top, ".Trash"), uid);
        try {
            const TFd own = OpenOwnFolderIn(shared.Get(), uid, path);
            return WithItsFolders(path, own.Get());
        } catch (const ETrashUnavailable&) {
            // The shared trash does not take this user's files: the user's own trash may.
        }
    }
    const std::string path = JoinPath(top, ".Trash-" + uid);
    const TFd own = OpenOwnFolderIn(topFolder.Get(), ".Trash-" + uid, path);
    return WithItsFolders(path, own.Get());
}

} // namespace

TTrashFolder OpenTrashFolder(const std::string& folder, dev_t device) {
    const std::string home = HomeTrashPath();
    if (DeviceOf(home) == device)
        return HomeTrash(home);
    return VolumeTrash(TopFolderOf(folder, device));
}

} // namespace cofferly
