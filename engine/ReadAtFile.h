#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace cofferly {

// A file opened for reading at any offset, without waiting on a FIFO or a device. Every
// operation throws EInOutError naming the path on failure.
class TReadAtFile {
public:
    virtual ~TReadAtFile() = default;

    virtual bool IsRegular() const = 0;
    // The size the system reports at the open.
    virtual std::int64_t Size() const = 0;
    // Reads up to into.size() bytes at offset; fewer only where the file ends.
    virtual std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) = 0;
};

std::unique_ptr<TReadAtFile> OpenReadAt(const std::string& path);

} // namespace cofferly
