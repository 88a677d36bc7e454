#include "Win32FileLayer.h"

#include "PathFacts.h"
#include "Win32Errors.h"
#include "Win32Input.h"
#include "Win32Output.h"
#include "Win32Text.h"

namespace cofferly {
namespace {

// A link that leads nowhere is no file at all, so not the input either.
bool SameFile(const std::string& path, const TFileIdentity& input) {
    try {
        const TFileIdentity found = LookAtPath(path).Identity;
        return found.Device == input.Device && found.Inode == input.Inode;
    } catch (const EInOutError&) {
        return false;
    }
}

// Looks at what stands under the output's name before anything is written. The input itself,
// through a link too, is never replaced; nor is a folder, nor a read-only file, which the move
// could not replace.
void CheckExistingOutput(const std::string& path, const TFileIdentity& input,
                         TExistingOutput existing) {
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (SameFile(path, input))
        throw EInOutError(ioSameFile, path);
    if (existing == eoKeep)
        throw EInOutError(ioOutputExists, path, ERROR_FILE_EXISTS);
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        throw EInOutError(ioAccessDenied, path);
}

} // namespace

std::unique_ptr<TInputFile> TWin32FileLayer::OpenInput(const std::string& path) {
    return std::make_unique<TWin32Input>(path);
}

std::unique_ptr<TOutputFile> TWin32FileLayer::CreateOutput(const std::string& path,
                                                           const TFileIdentity& input,
                                                           TExistingOutput existing) {
    if (path.empty())
        throw EInOutError(ioInvalidFilename, path);
    CheckExistingOutput(path, input, existing);
    return std::make_unique<TWin32Output>(path, input, existing, notes_);
}

} // namespace cofferly
