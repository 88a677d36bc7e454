#include "BufferedInput.h"

#include "InOutError.h"

#include <algorithm>
#include <cstring>

namespace cofferly {

TInputFile::TRead TBufferedInput::ReadBlock() {
    if (readPos_ == readLen_)
        Refill();
    if (readLen_ - readPos_ >= BlockSize) {
        const TBlockSpan block(buffer_.Data() + readPos_, BlockSize);
        readPos_ += BlockSize;
        position_ += static_cast<std::int64_t>(BlockSize);
        return {block, BlockSize};
    }
    // The block straddles the buffer's end, or the file ends within it: gather it apart.
    // An empty buffer here means the file has ended.
    std::size_t got = 0;
    while (got < BlockSize && readPos_ < readLen_) {
        const std::size_t n = std::min(BlockSize - got, readLen_ - readPos_);
        std::memcpy(straddling_.data() + got, buffer_.Data() + readPos_, n);
        readPos_ += n;
        got += n;
        if (readPos_ == readLen_ && got < BlockSize)
            Refill();
    }
    position_ += static_cast<std::int64_t>(got);
    if (got < BlockSize)
        readingEnded_ = true;
    return {straddling_, got};
}

std::int64_t TBufferedInput::SizeInBlocks() {
    return Size() / static_cast<std::int64_t>(BlockSize);
}

// A file that ends before its size has changed, and so has one whose size or times moved. One
// that reads on beyond its size unchanged reports a size that is not its content (files under
// /proc report 0): it is read to where reading ends, so that no part is taken for the whole.
bool TBufferedInput::AtEnd() {
    if (position_ < Size() && !readingEnded_)
        return false;
    if (!UnchangedSinceOpen())
        throw EInOutError(ioFileChanged, path_);
    return readingEnded_ || !MoreToRead();
}

// Reads the next stretch of the file into the buffer; an empty buffer afterwards means the file
// has ended.
void TBufferedInput::Refill() {
    const std::size_t n = ReadSome(buffer_.Data(), TFileBuffer::Size);
    readPos_ = 0;
    readLen_ = n;
}

bool TBufferedInput::MoreToRead() {
    if (readPos_ == readLen_)
        Refill();
    return readPos_ < readLen_;
}

} // namespace cofferly
