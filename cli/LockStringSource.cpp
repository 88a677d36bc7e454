#include "LockStringSource.h"

#include "LineReader.h"
#include "LockStringText.h"
#include "Terminal.h"
#include "UsageError.h"

#include <cerrno>
#include <system_error>

namespace cofferly {
namespace {

// A standard descriptor that was closed at start holds what stands in for it, not a lock string.
std::string ReadFromDescriptor(int fd, const TClosedAtStart& closed) {
    try {
        if (closed.Holds(fd))
            throw std::system_error(EBADF, std::generic_category());
        return ReadLine(fd);
    } catch (const std::system_error& e) {
        throw EUsageError("cannot read the lock string from descriptor " + std::to_string(fd) +
                          ": " + e.code().message());
    } catch (const ELineTooLong&) {
        throw EUsageError("the first line of descriptor " + std::to_string(fd) +
                          " is longer than " + std::to_string(MaxLineLength / 1024) +
                          " KiB, or has no end; a lock string is one short line");
    }
}

// A lock string mistyped when locking would lock the file for good, so it is typed twice then.
std::string AskOnTerminal(bool confirm) {
    TQuietTerminal terminal;
    const std::string typed = terminal.Ask("Lock string: ");
    std::string lockString = LockStringFromTyped(typed);
    if (confirm && terminal.Ask("Lock string again: ") != typed)
        throw EUsageError("the two lock strings typed differ");
    return lockString;
}

} // namespace

std::string ObtainLockString(const TOptions& options, bool anyToLock,
                             const TClosedAtStart& closed) {
    if (options.LockStringFd)
        return LockStringFromTyped(ReadFromDescriptor(*options.LockStringFd, closed));
    return AskOnTerminal(anyToLock);
}

} // namespace cofferly
