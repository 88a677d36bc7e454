#pragma once

#include "FileBuffer.h"
#include "FileLayer.h"
#include "Win32Errors.h"

namespace cofferly {

// A new output written to a hidden file with a unique name in the output's folder, which every
// path this program controls removes again. Commit flushes it to the disk and moves it over the
// output's name in one step (MoveFileExW with write-through); until then the name keeps what it
// held. Blocks are gathered in a 1 MiB buffer and written at explicit offsets, so that reading
// the finished data back for a check never moves where writing goes on. Before it is made
// durable it takes the input's modification time; permission bits have no place here, and an old
// output is replaced, never moved to the Recycle Bin: a note says so where the Trash was asked.
class TWin32Output final : public TOutputFile {
public:
    // Creates the hidden file in the folder of path. Throws EInOutError, naming the folder, when
    // the folder does not allow it.
    TWin32Output(const std::string& path, const TFileIdentity& input, TExistingOutput existing,
                 TNoteSink notes);
    ~TWin32Output() override;

    TBlockSpan NextOutputBlock() override;
    void WriteBlock() override;
    std::int64_t SizeInBlocks() override;
    std::int64_t Size() override;
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override;
    void CutTo(std::int64_t size) override;
    void MakeDurable() override;
    void Commit() override;
    void Discard() override;

private:
    void Flush();
    void KeepInputsTime();
    void Note(const std::string& note) const;
    void RemoveTemporary() noexcept;

    std::string path_;
    TFileIdentity input_;
    TExistingOutput existing_;
    TNoteSink notes_;
    // The hidden file's path; empty once it is gone or in place.
    std::string temporaryPath_;
    THandle file_;
    TFileBuffer buffer_;
    std::size_t unwritten_ = 0;
    std::int64_t flushed_ = 0;
    std::int64_t blocks_ = 0;
};

} // namespace cofferly
