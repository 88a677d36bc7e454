#pragma once

#include "FileBuffer.h"
#include "FileLayer.h"

#include <string>

namespace cofferly {

// An input read through a 1 MiB buffer, so that the job still sees whole blocks while the system
// sees few, large reads. A system's file layer supplies the reads and what the file was at the
// open; this keeps track of where reading ends.
class TBufferedInput : public TInputFile {
public:
    TRead ReadBlock() override;
    std::int64_t SizeInBlocks() override;
    bool AtEnd() override;

protected:
    explicit TBufferedInput(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // Reads up to count bytes at the current position into into; 0 where the file ends. Throws
    // EInOutError when the read fails.
    virtual std::size_t ReadSome(std::uint8_t* into, std::size_t count) = 0;
    // False when the file's size or times are no longer what they were at the open.
    virtual bool UnchangedSinceOpen() = 0;

private:
    void Refill();
    bool MoreToRead();

    std::string path_;
    std::int64_t position_ = 0;
    // Set when a read came up short: the file has ended, wherever that is.
    bool readingEnded_ = false;
    TFileBuffer buffer_;
    std::size_t readPos_ = 0;
    std::size_t readLen_ = 0;
    TBlock straddling_{};
};

} // namespace cofferly
