/*
 * Reads a disk file through one handle and can tell whether it changed meanwhile. The constructor
 * refuses anything but a file on a disk, then records its identity and a first TState; Size
 * answers from that record, and UnchangedSinceOpen compares it with a fresh one. Reading and the
 * comparison need the handle, so both must come before Close.
 */
#include "Win32Input.h"

#include "Win32Identity.h"
#include "Win32Text.h"

#include <algorithm>

namespace cofferly {

TWin32Input::TWin32Input(const std::string& path)
    : TBufferedInput(path),
      file_(::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
    if (!file_.Valid())
        ThrowLastError(path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file_.Get()) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(file_.Get(), &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw EInOutError(ioAccessDenied, path);
    identity_ = IdentityOf(info);
    opened_ = StateNow();
}

std::int64_t TWin32Input::Size() {
    return opened_.Size;
}

TFileIdentity TWin32Input::Identity() const {
    return identity_;
}

void TWin32Input::Close() {
    if (!file_.Close())
        ThrowLastError(Path());
}

std::size_t TWin32Input::ReadSome(std::uint8_t* into, std::size_t count) {
    DWORD n = 0;
    // ReadFile counts in 32 bits; asking for 1 GiB at most keeps a larger count from being cut by
    // the cast. The caller may get fewer bytes than it asked for.
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (::ReadFile(file_.Get(), into, asked, &n, nullptr) == 0)
        ThrowLastError(Path());
    return n;
}

bool TWin32Input::UnchangedSinceOpen() {
    return StateNow() == opened_;
}

TWin32Input::TState TWin32Input::StateNow() {
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (::GetFileInformationByHandleEx(file_.Get(), FileBasicInfo, &basic, sizeof basic) == 0 ||
        ::GetFileInformationByHandleEx(file_.Get(), FileStandardInfo, &standard, sizeof standard) ==
            0)
        ThrowLastError(Path());
    return {standard.EndOfFile.QuadPart, basic.LastWriteTime.QuadPart, basic.ChangeTime.QuadPart};
}

} // namespace cofferly
