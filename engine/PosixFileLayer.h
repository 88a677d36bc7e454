#pragma once

#include "FileLayer.h"

namespace cofferly {

// The real file layer over POSIX calls. Inputs are opened for reading only; an output is a new
// file in its folder that replaces what stood under its name only once it is complete and on
// disk (see TPosixOutput).
class TPosixFileLayer final : public TFileLayer {
public:
    std::unique_ptr<TInputFile> OpenInput(const std::string& path) override;
    std::unique_ptr<TOutputFile> CreateOutput(const std::string& path, const TFileIdentity& input,
                                              TExistingOutput existing) override;
};

} // namespace cofferly
