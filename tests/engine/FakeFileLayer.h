#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cofferly {

enum class TFakeOperation {
    foOpenInput,
    foInputSize,
    foCreateOutput,
    foOutputSize,
    foRead,
    foWrite,
    foEndTest,
    foCloseInput,
    foSyncOutput,
    foPlaceOutput,
    foSyncFolder,
    foDiscardOutput,
};
using enum TFakeOperation;

// In-memory files for the lock job. Every call is written to a journal that the test shares with
// its observer, so file operations and reports can be checked in one order. One chosen operation
// can be made to fail on a chosen call. An output is a temporary file until it is put in place
// under its name, as with the real layer; the layer remembers which files are held open, which
// temporary files are left and what stands under each name, as the job left them.
class TFakeFileLayer final : public TFileLayer {
public:
    explicit TFakeFileLayer(std::vector<std::string>& journal);

    void AddFile(const std::string& path, std::vector<std::uint8_t> bytes);
    // A file that reports size bytes without storing them; its byte at offset o is
    // GeneratedByte(o).
    void AddGeneratedFile(const std::string& path, std::int64_t size);
    static std::uint8_t GeneratedByte(std::int64_t offset);

    // Makes call number callIndex (0 is the first) of operation throw EInOutError(code). For the
    // operations of the block loop the call number is the block number.
    void FailAt(TFakeOperation operation, std::int64_t callIndex, int code);
    // For outputs too large to hold: a write only counts its bytes and keeps the block as the
    // file's last, and the per-block operations are not journalled.
    void KeepOnlyLastBlocks();

    bool Exists(const std::string& path) const;
    std::int64_t SizeOf(const std::string& path) const;
    const std::vector<std::uint8_t>& BytesOf(const std::string& path) const;
    const TBlock& LastBlockOf(const std::string& path) const;
    // The files opened and not yet released, in the order they were opened.
    std::vector<std::string> OpenPaths() const;
    // Temporary outputs neither put in place nor thrown away.
    int TemporaryFiles() const { return temporaryFiles_; }

    std::unique_ptr<TInputFile> OpenInput(const std::string& path) override;
    std::unique_ptr<TOutputFile> CreateOutput(const std::string& path, const TFileIdentity& input,
                                              TExistingOutput existing) override;

private:
    class TInput;
    class TOutput;
    friend class TInput;
    friend class TOutput;

    struct TDiskFile {
        std::vector<std::uint8_t> Bytes;
        std::int64_t Size = 0;
        bool Generated = false;
        TBlock LastBlock{};
    };
    struct THandle {
        std::string Path;
        bool Open = true;
    };
    struct TFailure {
        TFakeOperation Operation;
        std::int64_t CallIndex;
        int Code;
    };

    // Journals the call (per-block calls only when they are kept) and throws if it is the one
    // chosen to fail.
    void Enter(TFakeOperation operation, const std::string& text, bool perBlock = false);
    const TDiskFile& Find(const std::string& path) const;

    std::vector<std::string>& journal_;
    std::map<std::string, TDiskFile> disk_;
    std::vector<THandle> handles_;
    std::map<TFakeOperation, std::int64_t> calls_;
    std::optional<TFailure> failure_;
    bool keepOnlyLastBlocks_ = false;
    int temporaryFiles_ = 0;
};

} // namespace cofferly
