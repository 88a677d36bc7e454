#pragma once

#include "engine/FileLayer.h"
#include "engine/Keys.h"
#include "engine/ReadAtFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace cofferly {

// A bag file seen as what unlocking it gives, block by block as it is read, without writing
// anything: what --test hands the checks. A cut only shortens the view.
class TUnlockedBag final : public TFinishedOutput {
public:
    // Opens path; throws EInOutError when it cannot be read or is no bag by its size.
    TUnlockedBag(const std::string& path, const TKeyString& keyString);

    std::int64_t Size() override { return size_; }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override;
    void CutTo(std::int64_t size) override { size_ = size; }

private:
    // Unlocks the block at index into block_, unless it holds it already.
    void LoadBlock(std::int64_t index);

    std::string path_;
    const TKeyString& keyString_;
    std::unique_ptr<TReadAtFile> file_;
    std::int64_t size_ = 0;
    std::int64_t loaded_ = -1;
    std::array<std::uint8_t, BlockSize> locked_{};
    std::array<std::uint8_t, BlockSize> block_{};
};

} // namespace cofferly
