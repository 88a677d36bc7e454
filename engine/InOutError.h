#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace cofferly {

// Error codes with messages of their own. Every other code is the system's (errno) and reads
// "I/O error <code>".
enum : int {
    ioFileNotFound = 2,
    ioInvalidFilename = 3,
    ioTooManyOpenFiles = 4,
    ioAccessDenied = 5,
    ioReadBeyondEnd = 100,
    ioDiskFull = 101,
    ioSameFile = 102,
    ioFileChanged = 103,
    ioOutputExists = 104,
    ioInvalidNumericInput = 106,
    ioNotABag = 107,
    ioEmptyBag = 108,
    ioNotValidFormat = 109,
};

std::string InOutErrorMessage(int code);

// A failed file operation. what() is the message without a final full stop. Path() names the
// file or folder the failure concerns (empty when unknown), SystemError() the errno behind it
// (0 when there is none), so that a front end can say more than the message.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int code, std::string path = {}, int systemError = 0)
        : EInOutError(code, InOutErrorMessage(code), std::move(path), systemError) {}

    // A system error number that has no message of its own. Its number may equal one of the codes
    // above (EIO is 5), so the message is always "I/O error <number>".
    static EInOutError FromSystem(int err, std::string path = {}) {
        return EInOutError(err, "I/O error " + std::to_string(err), std::move(path), err);
    }

    // One of the codes above with a message that says more than the code's own, such as which
    // kind of file an output failed to be.
    static EInOutError Described(int code, const std::string& message, std::string path = {}) {
        return EInOutError(code, message, std::move(path), 0);
    }

    // A check's refusal of an output, with what it found ("chunk CRC") for a detailed report.
    static EInOutError Refused(const std::string& message, std::string path, std::string finding) {
        EInOutError error(ioNotValidFormat, message, std::move(path), 0);
        error.finding_ = std::move(finding);
        return error;
    }

    int Code() const noexcept { return code_; }
    const std::string& Path() const noexcept { return path_; }
    int SystemError() const noexcept { return systemError_; }
    // The same failure, naming no file, for a report that names the file itself.
    EInOutError Unnamed() const {
        EInOutError error(code_, what(), {}, systemError_);
        error.finding_ = finding_;
        return error;
    }
    // What a check found that refused the output; empty for other failures.
    const std::string& Finding() const noexcept { return finding_; }

private:
    EInOutError(int code, const std::string& message, std::string path, int systemError)
        : std::runtime_error(message), code_(code), path_(std::move(path)),
          systemError_(systemError) {}

    int code_;
    std::string path_;
    int systemError_;
    std::string finding_;
};

} // namespace cofferly
