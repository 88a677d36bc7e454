/*
 * Takes an output block by block into a buffer, writes it to a temporary file and puts that file
 * under the wanted name at the end. The caller fills the span from NextOutputBlock and then calls
 * WriteBlock, which counts the block; Flush empties the buffer when it is full or when the file
 * itself must be up to date. MakeDurable has to come before Commit, which does not flush the
 * buffer itself. Until Commit has moved the file, Discard or the destructor deletes it.
 */
#include "Win32Output.h"

#include "OutputNotes.h"
#include "PathNames.h"
#include "ReadAtOffset.h"
#include "SystemErrors.h"
#include "Win32Identity.h"
#include "Win32Text.h"

#include <random>
#include <utility>

namespace cofferly {
namespace {

// ".name.XXXXXX": hidden, beside the output, and unlikely to meet another program's name.
std::string HiddenNameFor(const std::string& name) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device random;
    std::string hidden(1, '.');
    hidden.append(name, 0, 200);
    hidden.push_back('.');
    for (int i = 0; i < 8; ++i)
        hidden.push_back(Letters[random() % (sizeof Letters - 1)]);
    return hidden;
}

OVERLAPPED At(std::int64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

} // namespace

TWin32Output::TWin32Output(const std::string& path, const TFileIdentity& input,
                           TExistingOutput existing, TNoteSink notes)
    : path_(path), input_(input), existing_(existing), notes_(std::move(notes)) {
    const std::string name = NameIn(path);
    if (name.empty() || name == "." || name == "..")
        throw EInOutError(ioInvalidFilename, path_);
    const std::string folder = FolderOf(path);
    for (;;) {
        const std::string candidate = JoinPath(folder, HiddenNameFor(name));
        // CREATE_NEW fails on a name already taken, so an existing file is never opened here; the
        // loop then draws another name. The path is kept only after success, so cleanup does not
        // delete a file this object did not create.
        file_ = THandle(::CreateFileW(
            WidePath(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, nullptr));
        if (file_.Valid()) {
            temporaryPath_ = candidate;
            return;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            continue;
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND)
            throw EInOutError(ioInvalidFilename, folder, static_cast<int>(error));
        throw ErrorForWin32(error, folder);
    }
}

TWin32Output::~TWin32Output() {
    // The handle shares nothing, so Windows would refuse the deletion while it is open.
    file_.Close();
    RemoveTemporary();
}

TBlockSpan TWin32Output::NextOutputBlock() {
    return TBlockSpan(buffer_.Data() + unwritten_, BlockSize);
}

// The block must already be in the span that NextOutputBlock gave. Flushing as soon as the buffer
// is full leaves room for the next span.
void TWin32Output::WriteBlock() {
    unwritten_ += BlockSize;
    ++blocks_;
    if (unwritten_ == TFileBuffer::Size)
        Flush();
}

std::int64_t TWin32Output::SizeInBlocks() {
    return blocks_;
}

std::int64_t TWin32Output::Size() {
    return flushed_ + static_cast<std::int64_t>(unwritten_);
}

std::size_t TWin32Output::ReadAt(std::int64_t offset, std::span<std::uint8_t> into) {
    Flush();
    return ReadAtOffset(file_.Get(), offset, into, path_);
}

void TWin32Output::CutTo(std::int64_t size) {
    // Gathered blocks go out first, or a later Flush would write them after the cut and could
    // lengthen the file again.
    Flush();
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    if (::SetFileInformationByHandle(file_.Get(), FileEndOfFileInfo, &end, sizeof end) == 0)
        ThrowLastError(path_);
    flushed_ = size;
}

void TWin32Output::MakeDurable() {
    // The order matters: data written after the time was set would change it again, and the
    // system's flush comes last so that it covers both.
    Flush();
    KeepInputsTime();
    if (::FlushFileBuffers(file_.Get()) == 0)
        ThrowLastError(path_);
}

// The file stops being hidden before it takes the output's name, so that the output is never a
// hidden file; then the handle is closed, since a file open without shared delete access cannot
// be moved, and the move replaces the old output in one step, written through to the disk.
void TWin32Output::Commit() {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (::SetFileInformationByHandle(file_.Get(), FileBasicInfo, &basic, sizeof basic) == 0)
        ThrowLastError(path_);
    if (!file_.Close())
        ThrowLastError(path_);
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    // With eoKeep the move fails if the name is taken, even by a file that appeared during the
    // work, and ends as ioOutputExists.
    if (existing_ != eoKeep)
        flags |= MOVEFILE_REPLACE_EXISTING;
    // Looked up before the move, because after it the name exists either way.
    const bool replacesForGood =
        existing_ == eoTrash &&
        ::GetFileAttributesW(WidePath(path_).c_str()) != INVALID_FILE_ATTRIBUTES;
    if (::MoveFileExW(WidePath(temporaryPath_).c_str(), WidePath(path_).c_str(), flags) == 0) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            throw EInOutError(ioOutputExists, path_, static_cast<int>(error));
        throw ErrorForWin32(error, path_);
    }
    // The file now stands under its final name; with the path emptied, neither Discard nor the
    // destructor deletes it.
    temporaryPath_.clear();
    if (replacesForGood)
        Note(TrashNote(path_, "the Recycle Bin is not used on this system"));
}

void TWin32Output::Discard() {
    file_.Close();
    if (!temporaryPath_.empty() && ::DeleteFileW(WidePath(temporaryPath_).c_str()) == 0)
        ThrowLastError(path_);
    temporaryPath_.clear();
}

void TWin32Output::Flush() {
    std::size_t done = 0;
    // WriteFile may take fewer bytes than asked, so each round goes on behind those already
    // written. flushed_ and unwritten_ change only after the whole buffer is out, which keeps Size
    // the same before and after.
    while (done < unwritten_) {
        OVERLAPPED where = At(flushed_ + static_cast<std::int64_t>(done));
        DWORD n = 0;
        if (::WriteFile(file_.Get(), buffer_.Data() + done, static_cast<DWORD>(unwritten_ - done),
                        &n, &where) == 0 ||
            n == 0) {
            const DWORD error = ::GetLastError();
            // What was counted but never reached the file does not count as written.
            blocks_ =
                (flushed_ + static_cast<std::int64_t>(done)) / static_cast<std::int64_t>(BlockSize);
            if (n == 0 && error == ERROR_SUCCESS)
                throw EInOutError(ioDiskFull, path_);
            throw ErrorForWin32(error, path_);
        }
        done += n;
    }
    flushed_ += static_cast<std::int64_t>(unwritten_);
    unwritten_ = 0;
}

// The output takes the input's modification time, as gzip gives it. Where the system refuses,
// the data still counts: the output keeps the time it was written, and a note says so.
void TWin32Output::KeepInputsTime() {
    if (!input_.Modified)
        return;
    const FILETIME written = TicksOf(*input_.Modified);
    if (::SetFileTime(file_.Get(), nullptr, nullptr, &written) == 0)
        Note(ModificationTimeNote(path_, SystemErrorText(static_cast<int>(::GetLastError()))));
}

void TWin32Output::Note(const std::string& note) const {
    if (notes_)
        notes_(note);
}

void TWin32Output::RemoveTemporary() noexcept {
    if (!temporaryPath_.empty())
        ::DeleteFileW(WidePath(temporaryPath_).c_str());
    temporaryPath_.clear();
}

} // namespace cofferly
