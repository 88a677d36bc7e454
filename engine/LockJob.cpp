#include "LockJob.h"

#include "Naming.h"
#include "PosixFileLayer.h"

#include <algorithm>

namespace cofferly {
namespace {

TFileLayer& SystemFileLayer() {
    static TPosixFileLayer layer;
    return layer;
}

} // namespace

TLockJob::TLockJob(TJobFlags& flags, TJobObserver& observer)
    : TLockJob(flags, observer, SystemFileLayer()) {}

TLockJob::TLockJob(TJobFlags& flags, TJobObserver& observer, TFileLayer& fileLayer)
    : flags_(flags), observer_(observer), fileLayer_(fileLayer) {}

void TLockJob::Run(const std::string& inputPath, const TKeyString& keyString,
                   const TKeyBlock& keyBlock) {
    if (inputPath.size() < BagExtension.size()) {
        // Too short to name a file (a cancelled dialog gives the empty name): end as halted
        // without touching any file.
        flags_.Halted = true;
        flags_.Running = false;
        observer_.SetupDone();
        observer_.JobEnded(flags_.Halted, flags_.Mode);
        return;
    }

    flags_.Mode = DecideMode(inputPath);
    const std::string outputPath = OutputPathFor(inputPath, flags_.Mode);
    observer_.ModeChosen(flags_.Mode, inputPath);

    const auto input = fileLayer_.OpenInput(inputPath);
    const std::int64_t inputBlocks = input->SizeInBlocks();
    observer_.InputOpened(inputBlocks);
    observer_.OutputNamed(outputPath);
    const auto output = fileLayer_.CreateOutput(outputPath, *input);
    observer_.SetupDone();

    if (flags_.Running) {
        observer_.LoopStarting(inputBlocks);
        RunBlocks(*input, *output, keyString, keyBlock);
        input->Close();
        output->Close();
        if (flags_.Halted)
            fileLayer_.Erase(outputPath);
    }
    observer_.JobEnded(flags_.Halted, flags_.Mode);
}

// The end test comes after the write, so even an empty input gives one block, and a stop takes
// effect only once the block during whose ProcessEvents it came has been written.
void TLockJob::RunBlocks(TBlockFile& input, TBlockFile& output, const TKeyString& keyString,
                         const TKeyBlock& keyBlock) {
    const auto transform = flags_.Mode == lmLock ? LockBlock : UnlockBlock;
    while (flags_.Running) {
        const TBlockFile::TRead read = input.ReadBlock();
        // What a short read leaves unfilled holds key block bytes, so that the fill bytes of a
        // bag file come out the same whatever the lock string.
        std::copy(keyBlock.begin() + static_cast<std::ptrdiff_t>(read.Count), keyBlock.end(),
                  read.Block.begin() + static_cast<std::ptrdiff_t>(read.Count));
        observer_.BlockProgress(output.SizeInBlocks());
        observer_.ProcessEvents();
        transform(keyString, read.Block, output.NextOutputBlock());
        output.WriteBlock();
        if (input.AtEnd())
            flags_.Running = false;
    }
}

} // namespace cofferly
