#pragma once

#include "FileBuffer.h"
#include "FileLayer.h"
#include "PosixErrors.h"

#include <sys/stat.h>

namespace cofferly {

// An input read through a 1 MiB buffer, so that the job still sees whole blocks while the system
// sees few, large reads. What the file was at the open (size, modification and change time) is
// kept, so that a change made by another program while the job reads is caught at the end.
class TPosixInput final : public TInputFile {
public:
    // Opens path for reading; only a regular file is accepted.
    explicit TPosixInput(const std::string& path);

    TRead ReadBlock() override;
    std::int64_t Size() override;
    std::int64_t SizeInBlocks() override;
    bool AtEnd() override;
    TFileIdentity Identity() const override;
    void Close() override;

private:
    void Refill();
    bool MoreToRead();
    bool UnchangedSinceOpen();

    // What the file was at the open; filled by the open, so declared before fd_.
    struct stat opened_ {};
    TFd fd_;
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
