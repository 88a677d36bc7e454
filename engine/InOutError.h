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
    explicit EInOutError(int code) : std::runtime_error(InOutErrorMessage(code)), code_(code) {}
    int Code() const noexcept { return code_; }

private:
    int code_;
};

} // namespace cofferly
