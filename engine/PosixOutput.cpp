#include "PosixOutput.h"

#include "OutputNotes.h"
#include "ReadAtOffset.h"
#include "TrashEntry.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cofferly {
namespace {

// Written data is handed to the disk in chunks of this size, and the job waits for the chunk
// that lies WriteBackLimit behind, so that no more than that waits for the disk at any time.
constexpr std::int64_t WriteBackChunk = std::int64_t{8} << 20;
constexpr std::int64_t WriteBackLimit = std::int64_t{64} << 20;

// An unnamed file is linked into place through its /proc entry; without /proc it could never
// get a name, so it is used only where /proc is there.
bool UnnamedFilesUsable() {
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

bool UnnamedFilesUnsupported(int err) {
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// ".name.XXXXXX": hidden, beside the output, and unlikely to meet another program's name.
std::string HiddenNameFor(const std::string& name) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != sizeof random) {
        static unsigned counter = 0;
        const auto seed = static_cast<unsigned>(::getpid()) * 7919u + ++counter;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string hidden(1, '.');
    hidden.append(name, 0, 200);
    hidden.push_back('.');
    for (const unsigned char r : random)
        hidden.push_back(Letters[r % (sizeof Letters - 1)]);
    return hidden;
}

// Tries hidden names for name until make succeeds with one, and returns it. A name that is taken
// is passed over; any other failure is thrown as one of failurePath.
template <class TMake>
std::string TakeHiddenName(const std::string& name, const std::string& failurePath, TMake make) {
    for (;;) {
        std::string hidden = HiddenNameFor(name);
        if (make(hidden))
            return hidden;
        if (errno != EEXIST)
            ThrowErrno(failurePath);
    }
}

} // namespace

TPosixOutput::TPosixOutput(const std::string& path, const TFileIdentity& input,
                           TExistingOutput existing, bool unnamedWherePossible, TNoteSink notes)
    : path_(path), folderPath_(FolderOf(path)), name_(NameIn(path)), input_(input),
      existing_(existing), notes_(std::move(notes)) {
    if (name_.empty() || name_ == "." || name_ == "..")
        throw EInOutError(ioInvalidFilename, path_);
    folder_ = TFd(::open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder_.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw EInOutError(ioInvalidFilename, folderPath_, errno);
        ThrowErrno(folderPath_);
    }
    // Until it takes the input's bits, the new file is open to no one the input is not open to.
    const auto mode = static_cast<mode_t>(input_.Permissions & 0666);
    if (unnamedWherePossible && UnnamedFilesUsable()) {
        fd_ = TFd(::openat(folder_.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd_.Get() >= 0)
            return;
        if (!UnnamedFilesUnsupported(errno))
            ThrowErrno(folderPath_);
    }
    temporaryName_ = TakeHiddenName(name_, folderPath_, [&](const std::string& hidden) {
        fd_ = TFd(::openat(folder_.Get(), hidden.c_str(),
                           O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode));
        return fd_.Get() >= 0;
    });
}

TPosixOutput::~TPosixOutput() {
    fd_.Close();
    RemoveTemporary();
}

TBlockSpan TPosixOutput::NextOutputBlock() {
    return TBlockSpan(buffer_.Data() + unwritten_, BlockSize);
}

void TPosixOutput::WriteBlock() {
    unwritten_ += BlockSize;
    ++blocks_;
    if (unwritten_ == TFileBuffer::Size)
        Flush();
}

std::int64_t TPosixOutput::SizeInBlocks() {
    // Counted, not asked of the system.
    return blocks_;
}

std::int64_t TPosixOutput::Size() {
    return flushed_ + static_cast<std::int64_t>(unwritten_);
}

std::size_t TPosixOutput::ReadAt(std::int64_t offset, std::span<std::uint8_t> into) {
    Flush();
    return ReadAtOffset(fd_.Get(), offset, into, path_);
}

void TPosixOutput::CutTo(std::int64_t size) {
    Flush();
    if (::ftruncate(fd_.Get(), static_cast<off_t>(size)) != 0)
        ThrowErrno(path_);
    flushed_ = size;
}

void TPosixOutput::MakeDurable() {
    Flush();
    KeepInputsFacts();
    if (::fsync(fd_.Get()) != 0)
        ThrowErrno(path_);
}

void TPosixOutput::Commit() {
    PutInPlace();
    fd_.Close();
    SyncFolder();
}

void TPosixOutput::Discard() {
    fd_.Close();
    if (!temporaryName_.empty() && ::unlinkat(folder_.Get(), temporaryName_.c_str(), 0) != 0)
        ThrowErrno(path_);
    temporaryName_.clear();
}

void TPosixOutput::Flush() {
    std::size_t done = 0;
    while (done < unwritten_) {
        const ssize_t n = ::write(fd_.Get(), buffer_.Data() + done, unwritten_ - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || n == 0) {
            const int err = errno;
            // What was counted but never reached the file does not count as written.
            blocks_ =
                (flushed_ + static_cast<std::int64_t>(done)) / static_cast<std::int64_t>(BlockSize);
            if (n == 0)
                throw EInOutError(ioDiskFull, path_);
            throw ErrorForErrno(err, path_);
        }
        done += static_cast<std::size_t>(n);
    }
    flushed_ += static_cast<std::int64_t>(unwritten_);
    unwritten_ = 0;
    WriteBack();
}

// The output takes the input's permission bits exactly, whatever the umask, and its modification
// time, as gzip gives them. Where the system refuses (a file system without Unix permissions, a
// file another user owns) the data still counts: the output keeps what it has, and a note says so.
void TPosixOutput::KeepInputsFacts() {
    const auto permissions = static_cast<mode_t>(input_.Permissions & 0777);
    if (::fchmod(fd_.Get(), permissions) != 0)
        Note(PermissionsNote(path_, permissions, SystemErrorText(errno)));
    if (!input_.Modified)
        return;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(input_.Modified->Seconds),
                                static_cast<long>(input_.Modified->Nanoseconds)}};
    if (::futimens(fd_.Get(), times) != 0)
        Note(ModificationTimeNote(path_, SystemErrorText(errno)));
}

// Starts writing each finished chunk to the disk and waits for the one WriteBackLimit behind.
// A file system without this (EINVAL, ESPIPE) is simply left to write back on its own.
void TPosixOutput::WriteBack() {
    while (writeBackWorks_ && flushed_ - writeBackStarted_ >= WriteBackChunk) {
        if (::sync_file_range(fd_.Get(), writeBackStarted_, WriteBackChunk,
                              SYNC_FILE_RANGE_WRITE) != 0) {
            if (errno != EINVAL && errno != ESPIPE && errno != ENOSYS)
                ThrowErrno(path_);
            writeBackWorks_ = false;
            return;
        }
        writeBackStarted_ += WriteBackChunk;
        const std::int64_t waitFrom = writeBackStarted_ - WriteBackLimit;
        if (waitFrom >= 0 && ::sync_file_range(fd_.Get(), waitFrom, WriteBackChunk,
                                               SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                                   SYNC_FILE_RANGE_WAIT_AFTER) != 0)
            ThrowErrno(path_);
    }
}

void TPosixOutput::PutInPlace() {
    if (temporaryName_.empty())
        PutUnnamedInPlace();
    else
        PutNamedInPlace();
}

// An unnamed file can be linked only under a name that is free. To replace what stands under
// the output's name it is linked under a hidden name first and then renamed over it.
void TPosixOutput::PutUnnamedInPlace() {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd_.Get());
    if (existing_ == eoKeep) {
        if (::linkat(AT_FDCWD, procPath.c_str(), folder_.Get(), name_.c_str(), AT_SYMLINK_FOLLOW) ==
            0)
            return;
        if (errno == EEXIST)
            throw EInOutError(ioOutputExists, path_, errno);
        ThrowErrno(path_);
    }
    temporaryName_ = TakeHiddenName(name_, path_, [&](const std::string& hidden) {
        return ::linkat(AT_FDCWD, procPath.c_str(), folder_.Get(), hidden.c_str(),
                        AT_SYMLINK_FOLLOW) == 0;
    });
    PutNamedInPlace();
}

// What stands under the output's name goes to the Trash as a second name of it first where the
// caller asked for that, so that the rename still replaces it in one step. Where the Trash cannot
// take it, it is replaced all the same, and a note says so once it is.
void TPosixOutput::PutNamedInPlace() {
    std::optional<TTrashEntry> trashed;
    std::string trashRefused;
    struct stat st {};
    if (existing_ == eoTrash &&
        ::fstatat(folder_.Get(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        try {
            trashed.emplace(folder_.Get(), folderPath_, name_);
        } catch (const ETrashUnavailable& unavailable) {
            trashRefused = unavailable.what();
        }
    }
    Rename();
    if (trashed)
        trashed->Keep();
    if (!trashRefused.empty())
        Note(TrashNote(path_, trashRefused));
}

void TPosixOutput::Rename() {
    const unsigned flags = existing_ == eoKeep ? RENAME_NOREPLACE : 0;
    int result =
        ::renameat2(folder_.Get(), temporaryName_.c_str(), folder_.Get(), name_.c_str(), flags);
    if (result != 0 && flags != 0 && errno == EINVAL) {
        // A file system that cannot refuse to replace: look first, then rename.
        struct stat st {};
        if (::fstatat(folder_.Get(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else
            result =
                ::renameat(folder_.Get(), temporaryName_.c_str(), folder_.Get(), name_.c_str());
    }
    if (result != 0) {
        if (errno == EEXIST)
            throw EInOutError(ioOutputExists, path_, errno);
        ThrowErrno(path_);
    }
    temporaryName_.clear();
}

// The rename is durable only once the folder is; a file system that cannot sync a folder
// (EINVAL) keeps its names by other means.
void TPosixOutput::SyncFolder() {
    if (::fsync(folder_.Get()) != 0 && errno != EINVAL)
        ThrowErrno(folderPath_);
}

void TPosixOutput::Note(const std::string& note) const {
    if (notes_)
        notes_(note);
}

void TPosixOutput::RemoveTemporary() noexcept {
    if (!temporaryName_.empty())
        ::unlinkat(folder_.Get(), temporaryName_.c_str(), 0);
    temporaryName_.clear();
}

} // namespace cofferly
