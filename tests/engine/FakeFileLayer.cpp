/*
 * Plays a file system in memory: disk_ maps paths to contents and handles_ records what was
 * opened. OpenInput and CreateOutput add a handle and give out a TInput or TOutput that refers to
 * it by index. An output gathers its blocks privately and reaches disk_ only in Commit. Operations
 * that can be made to fail call Enter, which journals, counts and throws the failure set by
 * FailAt; they do so before changing any file or handle, except for the folder sync that ends
 * Commit.
 */
#include "FakeFileLayer.h"

#include "engine/InOutError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace cofferly {
namespace {

// The bytes 0 to 255 over and over, long enough to start a block at any of them.
const auto Ramp = [] {
    // The 256 extra bytes cover the latest start: from 255, a full block ends at index BlockSize +
    // 254.
    std::array<std::uint8_t, BlockSize + 256> ramp{};
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::uint8_t>(i);
    return ramp;
}();

// GeneratedByte for count bytes from offset on. Within a block the byte is the offset's low byte
// with one constant mixed in, so a block is a piece of the ramp exclusive-ored eight bytes at a
// time: cheap enough for files of many GiB.
void FillGenerated(std::uint8_t* out, std::int64_t offset, std::size_t count) {
    constexpr auto blockSize = static_cast<std::int64_t>(BlockSize);
    while (count > 0) {
        const std::int64_t blockNumber = offset / blockSize;
        // Matches GeneratedByte only while BlockSize is 4096, where offset >> 12 is the block
        // number and offset >> 32 is the block number >> 20. Offset 4097 gives mix 1 and the byte
        // 1 ^ 1 = 0 either way.
        const auto mix = static_cast<std::uint8_t>(blockNumber ^ (blockNumber >> 20));
        const auto run = std::min(count, static_cast<std::size_t>(blockSize - offset % blockSize));
        std::memcpy(out, Ramp.data() + (offset & 255), run);
        // Copies mix into all eight bytes, so the result does not depend on the byte order of the
        // machine.
        const std::uint64_t mixWord = mix * std::uint64_t{0x0101010101010101};
        std::size_t i = 0;
        for (; i + 8 <= run; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, out + i, 8);
            word ^= mixWord;
            std::memcpy(out + i, &word, 8);
        }
        for (; i < run; ++i)
            out[i] ^= mix;
        out += run;
        offset += static_cast<std::int64_t>(run);
        count -= run;
    }
}

} // namespace

class TFakeFileLayer::TInput final : public TInputFile {
public:
    TInput(TFakeFileLayer& layer, std::size_t handle) : layer_(layer), handle_(handle) {}
    // Closes without a journal line, so a file dropped by an exception does not stay in OpenPaths.
    ~TInput() override { layer_.handles_.at(handle_).Open = false; }

    TRead ReadBlock() override {
        layer_.Enter(foRead, "read " + Path(), true);
        const TDiskFile& file = layer_.Find(Path());
        // At or past the end the count is 0; a short count leaves older bytes in the rest of
        // block_.
        const auto count =
            static_cast<std::size_t>(std::clamp<std::int64_t>(file.Size - position_, 0, BlockSize));
        if (file.Generated) {
            FillGenerated(block_.data(), position_, count);
        } else {
            std::memcpy(block_.data(), file.Bytes.data() + position_, count);
        }
        position_ += static_cast<std::int64_t>(count);
        return {block_, count};
    }

    std::int64_t Size() override { return layer_.Find(Path()).Size; }

    std::int64_t SizeInBlocks() override {
        layer_.Enter(foInputSize, "size " + Path());
        // Rounds down: a partial last block is not counted.
        return layer_.Find(Path()).Size / static_cast<std::int64_t>(BlockSize);
    }

    bool AtEnd() override {
        layer_.Enter(foEndTest, "end test " + Path(), true);
        return position_ >= layer_.Find(Path()).Size;
    }

    TFileIdentity Identity() const override { return {1, handle_, 0644, std::nullopt}; }

    void Close() override {
        // If this throws, the handle stays open until the destructor runs.
        layer_.Enter(foCloseInput, "close " + Path());
        layer_.handles_.at(handle_).Open = false;
    }

private:
    const std::string& Path() const { return layer_.handles_.at(handle_).Path; }

    TFakeFileLayer& layer_;
    std::size_t handle_;
    std::int64_t position_ = 0;
    TBlock block_{};
};

// Gathers the output in a temporary file of its own; only PutInPlace makes it the file under
// the output's name.
class TFakeFileLayer::TOutput final : public TOutputFile {
public:
    TOutput(TFakeFileLayer& layer, std::size_t handle) : layer_(layer), handle_(handle) {
        ++layer_.temporaryFiles_;
    }
    ~TOutput() override { Release(); }

    TBlockSpan NextOutputBlock() override { return block_; }

    void WriteBlock() override {
        layer_.Enter(foWrite, "write " + Path(), true);
        // Under KeepOnlyLastBlocks the bytes are dropped while Size and LastBlock go on as usual,
        // so a huge output needs memory for its last block only.
        if (!layer_.keepOnlyLastBlocks_)
            temporary_.Bytes.insert(temporary_.Bytes.end(), block_.begin(), block_.end());
        temporary_.LastBlock = block_;
        temporary_.Size += static_cast<std::int64_t>(BlockSize);
    }

    std::int64_t SizeInBlocks() override {
        layer_.Enter(foOutputSize, "size " + Path(), true);
        return temporary_.Size / static_cast<std::int64_t>(BlockSize);
    }

    std::int64_t Size() override { return temporary_.Size; }

    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        // With 4096 bytes written, offset 4090 and room for 22 give a count of 6.
        const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(
            temporary_.Size - offset, 0, static_cast<std::int64_t>(into.size())));
        std::memcpy(into.data(), temporary_.Bytes.data() + offset, count);
        return count;
    }

    // LastBlock is left alone, so LastBlockOf still gives the whole block last written.
    void CutTo(std::int64_t size) override {
        temporary_.Bytes.resize(static_cast<std::size_t>(size));
        temporary_.Size = size;
    }

    void MakeDurable() override { layer_.Enter(foSyncOutput, "sync " + Path()); }

    // A failure before the move leaves the path as it was; one at the folder sync comes when the
    // new file is already in place and the handle closed.
    void Commit() override {
        layer_.Enter(foPlaceOutput, "put in place " + Path());
        layer_.disk_[Path()] = std::move(temporary_);
        Release();
        layer_.Enter(foSyncFolder, "sync folder of " + Path());
    }

    void Discard() override {
        layer_.Enter(foDiscardOutput, "discard " + Path());
        Release();
    }

private:
    const std::string& Path() const { return layer_.handles_.at(handle_).Path; }

    void Release() {
        // Commit, Discard and the destructor all come through here, and the Open flag makes sure
        // that temporaryFiles_ is lowered just once for each output.
        if (!layer_.handles_.at(handle_).Open)
            return;
        layer_.handles_.at(handle_).Open = false;
        --layer_.temporaryFiles_;
    }

    TFakeFileLayer& layer_;
    std::size_t handle_;
    TDiskFile temporary_;
    TBlock block_{};
};

TFakeFileLayer::TFakeFileLayer(std::vector<std::string>& journal) : journal_(journal) {}

void TFakeFileLayer::AddFile(const std::string& path, std::vector<std::uint8_t> bytes) {
    TDiskFile& file = disk_[path];
    file.Size = static_cast<std::int64_t>(bytes.size());
    file.Bytes = std::move(bytes);
}

void TFakeFileLayer::AddGeneratedFile(const std::string& path, std::int64_t size) {
    TDiskFile& file = disk_[path];
    file.Size = size;
    // No bytes are stored; ReadBlock computes them from the offset, so size can be many GiB.
    file.Generated = true;
}

std::uint8_t TFakeFileLayer::GeneratedByte(std::int64_t offset) {
    // Mixes in the block number and the 4 GiB number, so that blocks differ from each other.
    return static_cast<std::uint8_t>(offset ^ (offset >> 12) ^ (offset >> 32));
}

// callIndex counts from 0 for each operation, across all files: 2 with foWrite fails the third
// write. A second FailAt replaces the first.
void TFakeFileLayer::FailAt(TFakeOperation operation, std::int64_t callIndex, int code) {
    failure_ = TFailure{operation, callIndex, code};
}

void TFakeFileLayer::KeepOnlyLastBlocks() {
    keepOnlyLastBlocks_ = true;
}

bool TFakeFileLayer::Exists(const std::string& path) const {
    return disk_.contains(path);
}

std::int64_t TFakeFileLayer::SizeOf(const std::string& path) const {
    return Find(path).Size;
}

const std::vector<std::uint8_t>& TFakeFileLayer::BytesOf(const std::string& path) const {
    return Find(path).Bytes;
}

const TBlock& TFakeFileLayer::LastBlockOf(const std::string& path) const {
    return Find(path).LastBlock;
}

std::vector<std::string> TFakeFileLayer::OpenPaths() const {
    std::vector<std::string> paths;
    for (const THandle& handle : handles_)
        if (handle.Open)
            paths.push_back(handle.Path);
    return paths;
}

std::unique_ptr<TInputFile> TFakeFileLayer::OpenInput(const std::string& path) {
    // Entered before the existence check, so a try at a missing file is journalled and counted
    // too.
    Enter(foOpenInput, "open input " + path);
    if (!Exists(path))
        throw EInOutError(ioFileNotFound, path);
    handles_.push_back({path});
    return std::make_unique<TInput>(*this, handles_.size() - 1);
}

std::unique_ptr<TOutputFile> TFakeFileLayer::CreateOutput(const std::string& path,
                                                          const TFileIdentity&,
                                                          TExistingOutput existing) {
    Enter(foCreateOutput, "create output " + path);
    if (existing == eoKeep && Exists(path))
        throw EInOutError(ioOutputExists, path);
    handles_.push_back({path});
    return std::make_unique<TOutput>(*this, handles_.size() - 1);
}

void TFakeFileLayer::Enter(TFakeOperation operation, const std::string& text, bool perBlock) {
    // The line is written before the throw, so a failing call shows in the journal. Per-block
    // calls leave no line under KeepOnlyLastBlocks but are still counted, so FailAt works for
    // them.
    if (!(perBlock && keepOnlyLastBlocks_))
        journal_.push_back(text);
    const std::int64_t call = calls_[operation]++;
    if (failure_ && failure_->Operation == operation && failure_->CallIndex == call)
        throw EInOutError(failure_->Code);
}

const TFakeFileLayer::TDiskFile& TFakeFileLayer::Find(const std::string& path) const {
    const auto found = disk_.find(path);
    // A logic_error rather than an EInOutError, so that a wrong path in a test does not pass for a
    // file failure.
    if (found == disk_.end())
        throw std::logic_error("no fake file " + path);
    return found->second;
}

} // namespace cofferly
