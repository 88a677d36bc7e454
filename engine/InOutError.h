#pragma once

#include <stdexcept>
#include <string>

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
    ioInvalidNumericInput = 106,
};

std::string InOutErrorMessage(int code);

// A failed file operation. what() is the message without a final full stop.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int code) : EInOutError(code, InOutErrorMessage(code)) {}

    // A system error number that has no message of its own. Its number may equal one of the codes
    // above (EIO is 5), so the message is always "I/O error <number>".
    static EInOutError FromSystem(int err) {
        return EInOutError(err, "I/O error " + std::to_string(err));
    }

    int Code() const noexcept { return code_; }

private:
    EInOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    int code_;
};

} // namespace cofferly
