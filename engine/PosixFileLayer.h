#pragma once

#include "FileLayer.h"

#include <utility>

namespace cofferly {

// The real file layer over POSIX calls. Inputs are opened for reading only; an output is a new
// file in its folder that replaces what stood under its name only once it is complete and on
// disk (see TPosixOutput). What it does short of what was asked goes to the notes.
class TPosixFileLayer final : public TFileLayer {
public:
    // Which kind of new file an output is written to. Unnamed files are taken where the file
    // system offers them; hidden named files serve everywhere.
    enum class TNewFiles { nfUnnamedWherePossible, nfHiddenNamed };
    using enum TNewFiles;

    explicit TPosixFileLayer(TNoteSink notes = {}, TNewFiles newFiles = nfUnnamedWherePossible)
        : notes_(std::move(notes)), newFiles_(newFiles) {}

    std::unique_ptr<TInputFile> OpenInput(const std::string& path) override;
    std::unique_ptr<TOutputFile> CreateOutput(const std::string& path, const TFileIdentity& input,
                                              TExistingOutput existing) override;

private:
    TNoteSink notes_;
    TNewFiles newFiles_;
};

} // namespace cofferly
