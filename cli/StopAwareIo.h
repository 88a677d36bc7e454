#pragma once

#include "engine/Descriptor.h"
#include "engine/InOutError.h"

#include <cstddef>
#include <string>
#include <system_error>

#ifndef _WIN32
#include "WaitForDescriptor.h"
#endif

namespace cofferly {

// Reads and writes descriptors (standard input and output, a FIFO, a file) so that a stop signal
// ends a wait at once, however long the other end keeps the program waiting. While one exists,
// a stop signal ends the program's waits by throwing EStopped.
class TStopAwareIo {
public:
    // Reads up to count bytes into into; 0 at the end of the input. Throws EStopped, or
    // std::system_error when the read fails.
    std::size_t Read(int fd, void* into, std::size_t count);
    // Writes some of data, at least one byte. Throws EStopped, or std::system_error when the
    // write fails.
    std::size_t Write(int fd, const void* data, std::size_t count);

private:
#ifndef _WIN32
    TStopSignalsBlocked blocked_;
#endif
};

// Opens a named input to be read as a stream, without waiting for a FIFO's writer (the wait is
// left to TStopAwareIo::Read, where a stop ends it). Throws EInOutError.
TFd OpenStreamInput(const std::string& path);

// The error a failed read or write of the stream named name is reported as.
EInOutError StreamError(const std::system_error& error, const std::string& name);

} // namespace cofferly
