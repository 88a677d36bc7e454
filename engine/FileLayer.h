#pragma once

#include "Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace cofferly {

// One open file, handled in whole blocks. Every operation but ReadBlock throws EInOutError on
// failure; ReadBlock throws only when the read itself fails, not when it comes up short.
class TBlockFile {
public:
    virtual ~TBlockFile() = default;

    // Reads up to BlockSize bytes. The block holding them at its front is the file's own, often a
    // stretch of its read buffer so that nothing is copied; it stays valid until the next call on
    // this file, and the caller may change it. Its bytes beyond those read are unspecified.
    struct TRead {
        TBlockSpan Block;
        std::size_t Count;
    };
    virtual TRead ReadBlock() = 0;
    // The file's room for its next block, valid until the next call on this file: fill it, then
    // WriteBlock writes it at the end of the file.
    virtual TBlockSpan NextOutputBlock() = 0;
    virtual void WriteBlock() = 0;
    // The file's size in bytes divided by BlockSize, the remainder dropped.
    virtual std::int64_t SizeInBlocks() = 0;
    // True when the read position has reached the file's size.
    virtual bool AtEnd() = 0;
    // Releases the file; afterwards only destruction is allowed.
    virtual void Close() = 0;
};

// The job's only contact with files.
class TFileLayer {
public:
    virtual ~TFileLayer() = default;

    // Opens an existing regular file for reading and writing, shared for reading only.
    virtual std::unique_ptr<TBlockFile> OpenInput(const std::string& path) = 0;
    // Creates the file, or cuts an existing one to zero length, shared for reading only. The
    // input is passed so that the layer can refuse to cut the input itself and can keep the new
    // file's permissions within the input's.
    virtual std::unique_ptr<TBlockFile> CreateOutput(const std::string& path,
                                                     TBlockFile& input) = 0;
    // Deletes a closed file by its path.
    virtual void Erase(const std::string& path) = 0;
};

} // namespace cofferly
