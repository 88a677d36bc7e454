/*
 * Gives the message for an error code, which EInOutError carries when it is built from the code
 * alone.
 */
#include "InOutError.h"

namespace cofferly {

std::string InOutErrorMessage(int code) {
    // Codes 2 to 5 overlap errno numbers: EIO (5) would read "File access denied" here, so
    // FromSystem builds its text without this function.
    switch (code) {
    case ioFileNotFound:
        return "File not found";
    case ioInvalidFilename:
        return "Invalid filename";
    case ioTooManyOpenFiles:
        return "Too many open files";
    case ioAccessDenied:
        return "File access denied";
    case ioReadBeyondEnd:
        return "Read beyond end of file";
    case ioDiskFull:
        return "Disk full";
    case ioSameFile:
        return "Input and output are the same file";
    case ioFileChanged:
        return "File changed while being read";
    case ioOutputExists:
        return "File already exists";
    case ioInvalidNumericInput:
        return "Invalid numeric input";
    case ioNotABag:
        // The number is spelled out here and must follow BlockSize, which CheckBagSize tests
        // against.
        return "Not a bag file: its size is not a multiple of 4096 bytes";
    case ioEmptyBag:
        return "Not a bag file: it is empty";
    case ioNotValidFormat:
        return "Not a valid file of its kind: the lock string may be wrong";
    default:
        return "I/O error " + std::to_string(code);
    }
}

} // namespace cofferly
