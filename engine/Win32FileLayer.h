#pragma once

#include "FileLayer.h"

#include <utility>

namespace cofferly {

// The real file layer over Win32 calls, with UTF-8 paths turned into long UTF-16 ones. Inputs
// are opened for reading, shared for reading only; an output is a hidden new file in its folder
// that replaces what stood under its name only once it is complete and on disk (TWin32Output).
// What it does short of what was asked goes to the notes.
class TWin32FileLayer final : public TFileLayer {
public:
    explicit TWin32FileLayer(TNoteSink notes = {}) : notes_(std::move(notes)) {}

    std::unique_ptr<TInputFile> OpenInput(const std::string& path) override;
    std::unique_ptr<TOutputFile> CreateOutput(const std::string& path, const TFileIdentity& input,
                                              TExistingOutput existing) override;

private:
    TNoteSink notes_;
};

} // namespace cofferly
