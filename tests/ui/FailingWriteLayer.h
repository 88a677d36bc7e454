/*
 * Lets tests run into a full disk at a chosen point of an output. Inputs and outputs are opened by
 * the real POSIX layer; each output is then wrapped in an object that forwards its calls and
 * checks the block number before a write.
 */
#pragma once

#include "engine/InOutError.h"
#include "engine/PosixFileLayer.h"

#include <cstdint>
#include <memory>

namespace cofferly::test {

// Real files, except that an output's write of one chosen block fails as a full disk does.
class TFailingWriteLayer : public TFileLayer {
public:
    // Counted from 0 by the output's size: with 2, a write is refused once the output holds two
    // blocks.
    explicit TFailingWriteLayer(std::int64_t failingBlock) : failingBlock_(failingBlock) {}

    std::unique_ptr<TInputFile> OpenInput(const std::string& path) override {
        return files_.OpenInput(path);
    }
    std::unique_ptr<TOutputFile> CreateOutput(const std::string& path, const TFileIdentity& input,
                                              TExistingOutput existing) override {
        // Every output created here gets the same failing block, counted in its own size.
        return std::make_unique<TOutput>(files_.CreateOutput(path, input, existing), failingBlock_);
    }

private:
    class TOutput : public TOutputFile {
    public:
        TOutput(std::unique_ptr<TOutputFile> file, std::int64_t failingBlock)
            : file_(std::move(file)), failingBlock_(failingBlock) {}

        TBlockSpan NextOutputBlock() override { return file_->NextOutputBlock(); }
        void WriteBlock() override {
            // Thrown before the write is forwarded, so the block does not reach the real file, the
            // size stays as it was and a repeated write fails again.
            if (file_->SizeInBlocks() == failingBlock_) {
                throw EInOutError(ioDiskFull);
            }
            file_->WriteBlock();
        }
        std::int64_t SizeInBlocks() override { return file_->SizeInBlocks(); }
        void MakeDurable() override { file_->MakeDurable(); }
        void Commit() override { file_->Commit(); }
        void Discard() override { file_->Discard(); }
        std::int64_t Size() override { return file_->Size(); }
        std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
            return file_->ReadAt(offset, into);
        }
        void CutTo(std::int64_t size) override { file_->CutTo(size); }

    private:
        std::unique_ptr<TOutputFile> file_;
        std::int64_t failingBlock_;
    };

    TPosixFileLayer files_;
    std::int64_t failingBlock_;
};

} // namespace cofferly::test
