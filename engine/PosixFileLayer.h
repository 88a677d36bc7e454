#pragma once

#include "FileLayer.h"

namespace cofferly {

// The real file layer over POSIX calls. Files are read and written through a 1 MiB buffer, so
// the job still sees whole blocks while the system sees few, large calls. Sharing for reading
// only is an advisory read lock: it keeps out writers that take locks, not every writer.
class TPosixFileLayer final : public TFileLayer {
public:
    std::unique_ptr<TBlockFile> OpenInput(const std::string& path) override;
    // input must come from this layer's OpenInput.
    std::unique_ptr<TBlockFile> CreateOutput(const std::string& path, TBlockFile& input) override;
    void Erase(const std::string& path) override;
};

} // namespace cofferly
