#pragma once

#include "FileLayer.h"

namespace cofferly {

// The real file layer over Win32 calls, with UTF-8 paths turned into long UTF-16 ones. Inputs
// are opened for reading, shared for reading only; an output is a hidden new file in its folder
// that replaces what stood under its name only once it is complete and on disk (TWin32Output).
class TWin32FileLayer final : public TFileLayer {
public:
    std::unique_ptr<TInputFile> OpenInput(const std::string& path) override;
    std::unique_ptr<TOutputFile> CreateOutput(const std::string& path, const TFileIdentity& input,
                                              TExistingOutput existing) override;
};

} // namespace cofferly
