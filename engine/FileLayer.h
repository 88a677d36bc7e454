#pragma once

#include "Block.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace cofferly {

// A moment as seconds and nanoseconds since 1970-01-01 00:00 UTC.
struct TFileTime {
    std::int64_t Seconds = 0;
    std::int32_t Nanoseconds = 0;
};

// What an output needs to know of its input: which file it is, so that the input is never
// replaced by its own output, and what the output keeps of it, as gzip keeps it: the permission
// bits for owner, group and others (never the set-id or sticky bits) and the modification time,
// none where it is not known.
struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint32_t Permissions = 0600;
    std::optional<TFileTime> Modified;
};

// Where a file layer tells what it did short of what was asked while the job still succeeded
// (the system refused the input's permissions or time, the old output could not go to the
// Trash): one sentence in plain words naming the file and the system's reason. A caller shows it
// or not; none when empty.
using TNoteSink = std::function<void(const std::string& note)>;

// An input, opened for reading only and read in whole blocks. Every operation but ReadBlock
// throws EInOutError on failure; ReadBlock throws only when the read itself fails, not when it
// comes up short.
class TInputFile {
public:
    virtual ~TInputFile() = default;

    // Reads up to BlockSize bytes. The block holding them at its front is the file's own, often a
    // stretch of its read buffer so that nothing is copied; it stays valid until the next call on
    // this file, and the caller may change it. Its bytes beyond those read are unspecified.
    struct TRead {
        TBlockSpan Block;
        std::size_t Count;
    };
    virtual TRead ReadBlock() = 0;
    // The file's size in bytes as the system reports it at the open.
    virtual std::int64_t Size() = 0;
    // The file's size in bytes divided by BlockSize, the remainder dropped.
    virtual std::int64_t SizeInBlocks() = 0;
    // True when the whole file has been read: where reading ends, also when that is beyond the
    // size the system reports (files under /proc report 0). Another program may write the file
    // meanwhile: when its size, modification time or change time is no longer what it was at the
    // open, this throws EInOutError with ioFileChanged.
    virtual bool AtEnd() = 0;
    virtual TFileIdentity Identity() const = 0;
    // Releases the file; afterwards only destruction is allowed.
    virtual void Close() = 0;
};

// The data of a finished output, as a check sees it before the output is put in place.
class TFinishedOutput {
public:
    virtual ~TFinishedOutput() = default;

    virtual std::int64_t Size() = 0;
    // Reads up to into.size() bytes at offset; fewer only where the data ends.
    virtual std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) = 0;
    // Cuts the data to size bytes, no more than Size().
    virtual void CutTo(std::int64_t size) = 0;
};

// A new output, written as a file of its own beside the output's name and put in place under
// that name only by Commit. Until then the name keeps what it held, or stays absent. An output
// destroyed without Commit is thrown away.
class TOutputFile : public TFinishedOutput {
public:
    // The file's room for its next block, valid until the next call on this file: fill it, then
    // WriteBlock adds it at the end of the file.
    virtual TBlockSpan NextOutputBlock() = 0;
    virtual void WriteBlock() = 0;
    // Blocks written so far. After a failed WriteBlock or MakeDurable, the whole blocks that
    // reached the file.
    virtual std::int64_t SizeInBlocks() = 0;
    // Writes out what is still buffered and makes the data durable, not yet under its name.
    virtual void MakeDurable() = 0;
    // Puts the durable data in place under the output's name in one step; when this returns, the
    // output is complete under its name and stays so through a power cut.
    virtual void Commit() = 0;
    // Throws the new data away. The output's name keeps what it held.
    virtual void Discard() = 0;
};

// What happens to a file that already stands under the output's name.
enum class TExistingOutput {
    eoReplace, // replaced whole when the output is put in place
    eoKeep,    // kept: the output fails with ioOutputExists, at its creation or at the latest
               // when it would be put in place
    eoTrash,   // replaced whole as with eoReplace, the old file moved to the user's Trash; where
               // the Trash cannot be had, replaced all the same, with a note saying so
};
using enum TExistingOutput;

// The job's only contact with files.
class TFileLayer {
public:
    virtual ~TFileLayer() = default;

    // Opens an existing regular file for reading.
    virtual std::unique_ptr<TInputFile> OpenInput(const std::string& path) = 0;
    // Starts a new output that is to stand under path, which takes what TFileIdentity says an
    // output keeps of input. Refuses a path that names the input itself, and fails when the
    // output's folder does not allow a new file, before anything on disk has changed.
    virtual std::unique_ptr<TOutputFile>
    CreateOutput(const std::string& path, const TFileIdentity& input, TExistingOutput existing) = 0;
};

} // namespace cofferly
