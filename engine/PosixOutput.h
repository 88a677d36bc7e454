#pragma once

#include "Descriptor.h"
#include "FileBuffer.h"
#include "FileLayer.h"
#include "PathNames.h"
#include "SystemErrors.h"

namespace cofferly {

// A new output in the output's folder: an unnamed file where the file system offers one, so that
// even a killed process leaves nothing behind, elsewhere a hidden file with a unique name that
// every path this program controls removes again. Blocks are gathered in a 1 MiB buffer and the
// written data is sent on to the disk while the job runs, so that little is left to wait for at
// the end and progress follows what really reaches the disk. Before it is made durable it takes
// the input's permission bits and modification time; what the system refuses of them goes to
// the notes.
class TPosixOutput final : public TOutputFile {
public:
    // Creates the new file in the folder of path. Throws EInOutError, naming the folder, when the
    // folder does not allow it.
    TPosixOutput(const std::string& path, const TFileIdentity& input, TExistingOutput existing,
                 bool unnamedWherePossible, TNoteSink notes);
    ~TPosixOutput() override;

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
    void WriteBack();
    void KeepInputsFacts();
    void PutInPlace();
    void PutUnnamedInPlace();
    void PutNamedInPlace();
    void Rename();
    void Note(const std::string& note) const;
    void SyncFolder();
    void RemoveTemporary() noexcept;

    std::string path_;
    std::string folderPath_;
    std::string name_;
    TFileIdentity input_;
    TExistingOutput existing_;
    TNoteSink notes_;
    TFd folder_;
    TFd fd_;
    // The hidden file's name in the folder; empty for an unnamed file.
    std::string temporaryName_;
    TFileBuffer buffer_;
    std::size_t unwritten_ = 0;
    std::int64_t flushed_ = 0;
    std::int64_t blocks_ = 0;
    // Data up to here has been handed to the disk for writing.
    std::int64_t writeBackStarted_ = 0;
    bool writeBackWorks_ = true;
};

} // namespace cofferly
