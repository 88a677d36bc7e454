/*
 * Gives access at any offset to the unlocked bytes of a bag: ReadAt splits a request at block
 * borders, and LoadBlock unlocks one block at a time, keeping the latest for requests that fall
 * into it again.
 */
#include "UnlockedBag.h"

#include "engine/BagSize.h"
#include "engine/InOutError.h"
#include "engine/Transform.h"

#include <algorithm>

namespace cofferly {

TUnlockedBag::TUnlockedBag(const std::string& path, const TKeyString& keyString)
    : path_(path), keyString_(keyString), file_(OpenReadAt(path)) {
    if (!file_->IsRegular())
        throw EInOutError::Described(ioNotABag, "Not a bag file: it is not a regular file", path);
    size_ = file_->Size();
    CheckBagSize(size_, path);
}

std::size_t TUnlockedBag::ReadAt(std::int64_t offset, std::span<std::uint8_t> into) {
    std::size_t copied = 0;
    while (copied < into.size() && offset < size_) {
        constexpr auto blockSize = static_cast<std::int64_t>(BlockSize);
        LoadBlock(offset / blockSize);
        const auto at = static_cast<std::size_t>(offset % blockSize);
        // For 4000 bytes at offset 5000 of 12288, block 1 gives 3192 from its byte 904, and block
        // 2 the other 808.
        const std::size_t count = std::min(
            {into.size() - copied, BlockSize - at, static_cast<std::size_t>(size_ - offset)});
        std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(at), count,
                    into.begin() + static_cast<std::ptrdiff_t>(copied));
        copied += count;
        offset += static_cast<std::int64_t>(count);
    }
    return copied;
}

void TUnlockedBag::LoadBlock(std::int64_t index) {
    if (index == loaded_)
        return;
    if (file_->ReadAt(index * static_cast<std::int64_t>(BlockSize), locked_) < locked_.size())
        throw EInOutError(ioFileChanged, path_);
    UnlockBlock(keyString_, locked_, block_);
    // Set last, so that a failed read leaves loaded_ naming the block that block_ still holds.
    loaded_ = index;
}

} // namespace cofferly
