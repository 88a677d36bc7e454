#pragma once

#include "BufferedInput.h"
#include "Win32Errors.h"

namespace cofferly {

// An input file over Win32 calls. It is opened so that others may read it but not write it
// while the job reads; what it was at the open (size, write and change time) is kept all the
// same, so that a change that slips through is caught at the end as on other systems.
class TWin32Input final : public TBufferedInput {
public:
    // Opens path for reading; only a file on a disk is accepted.
    explicit TWin32Input(const std::string& path);

    std::int64_t Size() override;
    TFileIdentity Identity() const override;
    void Close() override;

private:
    struct TState {
        std::int64_t Size = 0;
        std::int64_t WriteTime = 0;
        std::int64_t ChangeTime = 0;
        bool operator==(const TState&) const = default;
    };

    std::size_t ReadSome(std::uint8_t* into, std::size_t count) override;
    bool UnchangedSinceOpen() override;
    TState StateNow();

    THandle file_;
    TFileIdentity identity_;
    TState opened_;
};

} // namespace cofferly
