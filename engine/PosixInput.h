#pragma once

#include "BufferedInput.h"
#include "Descriptor.h"

#include <sys/stat.h>

namespace cofferly {

// An input file over POSIX calls. What the file was at the open (size, modification and change
// time) is kept, so that a change made by another program while the job reads is caught at the
// end.
class TPosixInput final : public TBufferedInput {
public:
    // Opens path for reading; only a regular file is accepted.
    explicit TPosixInput(const std::string& path);

    std::int64_t Size() override;
    TFileIdentity Identity() const override;
    void Close() override;

private:
    std::size_t ReadSome(std::uint8_t* into, std::size_t count) override;
    bool UnchangedSinceOpen() override;

    // What the file was at the open; filled by the open, so declared before fd_.
    struct stat opened_ {};
    TFd fd_;
};

} // namespace cofferly
