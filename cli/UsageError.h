#pragma once

#include <stdexcept>

namespace cofferly {

// A mistake in how the program was called or in the lock string given; ends the program with
// esUsage before any file is touched. what() never contains the lock string.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace cofferly
