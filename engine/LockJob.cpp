#include "LockJob.h"

#include "BagSize.h"
#include "InOutError.h"
#include "Naming.h"
#include "Transform.h"

#include <algorithm>
#include <utility>

namespace cofferly {

TLockJob::TLockJob(TJobFlags& flags, TJobObserver& observer, TFileLayer& fileLayer,
                   TJobSettings settings)
    : flags_(flags), observer_(observer), fileLayer_(fileLayer), settings_(std::move(settings)) {}

void TLockJob::Run(const std::string& inputPath, const TKeyString& keyString,
                   const TKeyBlock& keyBlock) {
    if (inputPath.size() < BagExtension.size() && settings_.OutputPath.empty()) {
        // Too short to name a file and its output (a cancelled dialog gives the empty name): end
        // as halted without touching any file.
        Halt();
        observer_.SetupDone();
        observer_.JobEnded(flags_.Halted, flags_.Mode);
        return;
    }

    flags_.Mode = settings_.Mode.value_or(DecideMode(inputPath));
    const std::string outputPath =
        settings_.OutputPath.empty() ? OutputPathFor(inputPath, flags_.Mode) : settings_.OutputPath;
    observer_.ModeChosen(flags_.Mode, inputPath);

    const auto input = fileLayer_.OpenInput(inputPath);
    const std::int64_t inputBlocks = input->SizeInBlocks();
    if (flags_.Mode == lmUnlock)
        CheckBagSize(input->Size(), inputPath);
    observer_.InputOpened(inputBlocks);
    observer_.OutputNamed(outputPath);
    const auto output =
        fileLayer_.CreateOutput(outputPath, input->Identity(), settings_.ExistingOutput);
    observer_.SetupDone();

    if (flags_.Running) {
        observer_.LoopStarting(inputBlocks);
        RunBlocks(*input, *output, keyString, keyBlock);
        Finish(*input, *output, outputPath, keyBlock);
    }
    observer_.JobEnded(flags_.Halted, flags_.Mode);
}

// The end test comes after the write, so even an empty input gives one block, and a stop takes
// effect only once the block during whose ProcessEvents it came has been written.
void TLockJob::RunBlocks(TInputFile& input, TOutputFile& output, const TKeyString& keyString,
                         const TKeyBlock& keyBlock) {
    const auto transform = flags_.Mode == lmLock ? LockBlock : UnlockBlock;
    while (flags_.Running) {
        const TInputFile::TRead read = input.ReadBlock();
        // What a short read leaves unfilled holds key block bytes, so that the fill bytes of a
        // bag file come out the same whatever the lock string.
        std::copy(keyBlock.begin() + static_cast<std::ptrdiff_t>(read.Count), keyBlock.end(),
                  read.Block.begin() + static_cast<std::ptrdiff_t>(read.Count));
        observer_.BlockProgress(output.SizeInBlocks());
        observer_.ProcessEvents();
        transform(keyString, read.Block, output.NextOutputBlock());
        Write(output, [&] { output.WriteBlock(); });
        if (input.AtEnd())
            flags_.Running = false;
    }
}

// A stopped job's output goes; any other is checked, if the caller asked for that, and only
// then put in place, so that what stands under the output's name is always whole.
void TLockJob::Finish(TInputFile& input, TOutputFile& output, const std::string& outputPath,
                      const TKeyBlock& keyBlock) {
    input.Close();
    if (flags_.Halted) {
        output.Discard();
        return;
    }
    if (settings_.Check != nullptr)
        settings_.Check->Check(output, outputPath, flags_.Mode, keyBlock);
    Write(output, [&] { output.MakeDurable(); });
    if (settings_.LateStop && settings_.LateStop()) {
        Halt();
        output.Discard();
        return;
    }
    output.Commit();
}

// Buffered blocks may fail to reach the file long after they were reported as written: the
// observer is then told what the output really holds, so that no progress shows what never was.
template <class TWrite> void TLockJob::Write(TOutputFile& output, TWrite write) {
    try {
        write();
    } catch (const EInOutError&) {
        observer_.BlockProgress(output.SizeInBlocks());
        throw;
    }
}

void TLockJob::Halt() {
    flags_.Halted = true;
    flags_.Running = false;
}

} // namespace cofferly
