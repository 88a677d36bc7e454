#pragma once

#include "Constants.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace cofferly {

// The 1 MiB through which the real file layer reads or writes a file, so that the system sees few,
// large calls while the job still sees whole blocks. Left uninitialised: every byte is filled by a
// read or a block before it is used, and zeroing a megabyte for every file would cost more than a
// small file's whole job.
class TFileBuffer {
public:
    static constexpr std::size_t Size = std::size_t{1} << 20;
    static_assert(Size % BlockSize == 0);

    std::uint8_t* Data() { return bytes_.get(); }

private:
    std::unique_ptr<std::uint8_t[]> bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(Size);
};

} // namespace cofferly
