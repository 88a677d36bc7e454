/*
 * Opens a file for reading at chosen offsets and gives its size and whether it is a disk file.
 * Both facts are taken once, in the constructor; ReadAt hands the handle to ReadAtOffset, which
 * loops until the span is full or the data ends. That function works on a bare handle, so the
 * output's read-back uses it too.
 */
#include "ReadAtFile.h"
#include "ReadAtOffset.h"
#include "Win32Errors.h"
#include "Win32Text.h"

namespace cofferly {
namespace {

class TWin32ReadAtFile final : public TReadAtFile {
public:
    explicit TWin32ReadAtFile(const std::string& path)
        : path_(path),
          file_(::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        if (!file_.Valid())
            ThrowLastError(path);
        regular_ = ::GetFileType(file_.Get()) == FILE_TYPE_DISK;
        LARGE_INTEGER size{};
        // What is not on a disk is not asked for a size and keeps 0.
        if (regular_ && ::GetFileSizeEx(file_.Get(), &size) == 0)
            ThrowLastError(path);
        size_ = size.QuadPart;
    }

    bool IsRegular() const override { return regular_; }
    std::int64_t Size() const override { return size_; }

    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        return ReadAtOffset(file_.Get(), offset, into, path_);
    }

private:
    std::string path_;
    THandle file_;
    bool regular_ = false;
    std::int64_t size_ = 0;
};

} // namespace

// A read with an OVERLAPPED offset reads there, whatever the file's own position.
std::size_t ReadAtOffset(HANDLE file, std::int64_t offset, std::span<std::uint8_t> into,
                         const std::string& path) {
    // For example, 8 bytes are asked for at offset 6 of a 10-byte file: the first read gives 4,
    // the next starts at 10 and meets the end, and 4 is returned.
    std::size_t got = 0;
    while (got < into.size()) {
        const std::int64_t at = offset + static_cast<std::int64_t>(got);
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD n = 0;
        const auto count = static_cast<DWORD>(into.size() - got);
        if (::ReadFile(file, into.data() + got, count, &n, &where) == 0) {
            // With an offset given, reading at the end fails with this code; it ends the loop and
            // is no error.
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            ThrowLastError(path);
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

std::unique_ptr<TReadAtFile> OpenReadAt(const std::string& path) {
    return std::make_unique<TWin32ReadAtFile>(path);
}

} // namespace cofferly
