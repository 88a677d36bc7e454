/*
 * Gives a file a second name in the Trash by hard link, in an order that can be undone. The
 * constructor finds the file's device, opens a trash folder for that device, and lets Reserve try
 * names through TryName until one is free in both info/ and files/. entry_ holds the name being
 * taken, and an empty entry_ means there is nothing to remove. The destructor takes both names
 * away again unless Keep() was called.
 */
#include "TrashEntry.h"

#include "PathNames.h"
#include "SystemErrors.h"
#include "TrashInfo.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly {
namespace {

// Counters beyond this stand for a trash folder that something fills as fast as it is read.
constexpr int MostTries = 10000;

const std::string InfoSuffix = ".trashinfo";

[[noreturn]] void ThrowUnavailable(const std::string& path, int err) {
    throw ETrashUnavailable(path + ": " + SystemErrorText(err));
}

// The folder's absolute path with every symbolic link resolved, as the .trashinfo names it.
std::string AbsoluteFolder(const std::string& folderPath) {
    // realpath allocates the result with malloc when given no buffer, so it is released with free.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(folderPath.c_str(), nullptr), &std::free);
    if (!resolved)
        ThrowUnavailable(folderPath, errno);
    return resolved.get();
}

std::string InfoTextFor(const std::string& originalPath) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return TrashInfoText(originalPath, local);
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // write sets no errno when it returns 0, so one is set here for the caller to report.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

TTrashEntry::TTrashEntry(int folderFd, const std::string& folderPath, const std::string& name) {
    struct stat st {};
    // Looks at the entry itself, not at what a link leads to; the device matters because a hard
    // link cannot cross file systems.
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        ThrowUnavailable(JoinPath(folderPath, name), errno);
    const std::string folder = AbsoluteFolder(folderPath);
    trash_ = OpenTrashFolder(folder, st.st_dev);
    Reserve(folderFd, name, InfoTextFor(JoinPath(folder, name)));
    // Folders that cannot be synced (EINVAL) keep their names by other means.
    for (const TFd* folderOfEntry : {&trash_.Files, &trash_.Info}) {
        if (::fsync(folderOfEntry->Get()) != 0 && errno != EINVAL) {
            // Saved first, since the calls in Remove() may change errno; Remove() is called here
            // because the destructor does not run when a constructor throws.
            const int err = errno;
            Remove();
            ThrowUnavailable(trash_.Path, err);
        }
    }
}

TTrashEntry::~TTrashEntry() {
    if (!kept_)
        Remove();
}

void TTrashEntry::Reserve(int folderFd, const std::string& name, const std::string& infoText) {
    for (int counter = 1; counter <= MostTries; ++counter) {
        entry_ = counter == 1 ? name : name + "." + std::to_string(counter);
        if (TryName(folderFd, name, infoText))
            return;
    }
    entry_.clear();
    throw ETrashUnavailable(trash_.Path + ": no free name for " + name);
}

// Takes entry_ for the file: false when another file has that name in the Trash already.
bool TTrashEntry::TryName(int folderFd, const std::string& name, const std::string& infoText) {
    const std::string infoName = entry_ + InfoSuffix;
    // O_EXCL makes creating the info file the claim on the name: of two programs trying at once,
    // only one gets it.
    TFd info(::openat(trash_.Info.Get(), infoName.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (info.Get() < 0 && errno == EEXIST)
        return false;
    int err = 0;
    std::string failed = JoinPath(JoinPath(trash_.Path, "info"), infoName);
    if (info.Get() < 0 || !WriteAll(info.Get(), infoText) || ::fsync(info.Get()) != 0 ||
        !info.Close()) {
        err = errno;
    } else if (::linkat(folderFd, name.c_str(), trash_.Files.Get(), entry_.c_str(), 0) != 0) {
        err = errno;
        failed = JoinPath(JoinPath(trash_.Path, "files"), entry_);
    }
    if (err == 0)
        return true;
    ::unlinkat(trash_.Info.Get(), infoName.c_str(), 0);
    // files/ already holds this name without an info file: the new info file is gone again and the
    // next counter is tried.
    if (err == EEXIST)
        return false;
    ThrowUnavailable(failed, err);
}

void TTrashEntry::Remove() noexcept {
    if (entry_.empty())
        return;
    ::unlinkat(trash_.Files.Get(), entry_.c_str(), 0);
    ::unlinkat(trash_.Info.Get(), (entry_ + InfoSuffix).c_str(), 0);
    entry_.clear();
}

} // namespace cofferly
