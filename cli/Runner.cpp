#include "Runner.h"

#include "CliObserver.h"
#include "Console.h"
#include "Messages.h"
#include "OutputSizeNote.h"
#include "ProgressLine.h"
#include "QuotedName.h"
#include "StopAwareIo.h"
#include "StopSignal.h"
#include "StreamJob.h"
#include "TrialVerdict.h"
#include "UnlockedBag.h"
#include "checks/FormatCheck.h"
#include "engine/LockJob.h"
#include "engine/Outcome.h"
#include "engine/SystemFileLayer.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <new>
#include <optional>

namespace cofferly {
namespace {

// What a FILE that was done leaves for the closing lines.
struct TDone {
    std::string OutputName;
    std::int64_t Bytes = 0;
};

class TRunner {
public:
    TRunner(const TOptions& options, const TPlan& plan, const TKeyString& keyString)
        : options_(options), plan_(plan), keyString_(keyString), keyBlock_(MakeKeyBlock(keyString)),
          formatCheck_({.Verify = options.Verify,
                        .VerifyZip = options.VerifyZip,
                        .SkipZip = !options.ZipCheck,
                        .KeepRefused = KeepRefused()}),
          progress_(options.Progress.value_or(IsTerminal(2))) {}

    // A stop that came after a FILE's output was put in place lets that FILE be reported as
    // done, and then ends the run all the same.
    TExitStatus Run() {
        TExitStatus status = esDone;
        for (const auto& file : plan_.Files) {
            if (StopRequested())
                throw EStopped();
            status = Worse(status, RunOne(file));
        }
        if (StopRequested())
            throw EStopped();
        return status;
    }

private:
    // With --no-check, a refusal is kept for a warning and the output with it; otherwise the
    // check refuses.
    std::function<bool(const EInOutError&)> KeepRefused() {
        if (options_.Check != cuKeep)
            return {};
        return [this](const EInOutError& refusal) {
            kept_ = refusal;
            return true;
        };
    }

    TExitStatus RunOne(const TPlannedFile& file) {
        if (!file.Refusal.empty()) {
            Complain(file.Refusal);
            return esFileFailure;
        }
        if (file.Trial)
            return RunTrial(file);
        const auto started = std::chrono::steady_clock::now();
        kept_.reset();
        TDone done;
        try {
            done = file.ToStdout ? RunStream(file) : RunFileJob(file);
        } catch (const EInOutError& error) {
            progress_.Finish();
            Complain(FailureText(error, file.Input, options_.Verbose));
            return esFileFailure;
        } catch (const std::bad_alloc&) {
            progress_.Finish();
            Complain(QuotedName(file.Input) + ": not enough memory to lock or unlock it");
            return esFileFailure;
        }
        // A warning, as gzip gives them: -q silences it, and it leaves the status alone.
        if (kept_ && !options_.Quiet)
            Complain(KeptText(*kept_, file.Input, options_.Verbose));
        if (options_.Verbose)
            ReportVerbose(file, done, std::chrono::steady_clock::now() - started);
        if (!options_.Quiet && !plan_.StdoutCarriesData)
            PrintOut(QuotedName(done.OutputName) + std::string(CreatedText) +
                     std::string(OutcomeWord(file.Mode)) + "\n");
        return esDone;
    }

    // Unlocks the bag only as far as the checks read it, and reports as what it came out: a
    // refusal, like a bag that cannot be read, is a failure; a kind the checks do not read
    // leaves the lock string unjudged.
    TExitStatus RunTrial(const TPlannedFile& file) {
        TTrialVerdict verdict;
        try {
            TUnlockedBag bag(file.Input, keyString_);
            formatCheck_.Check(bag, file.OutputPath, lmUnlock, keyBlock_);
            verdict = JudgeTrial(formatCheck_.Passed(), formatCheck_.PassedNoun(),
                                 formatCheck_.EndSettled(), options_.Verify);
        } catch (const EInOutError& error) {
            // A check names the file it judged by the name the content would get; the trial
            // reports the bag.
            Complain(FailureText(error.Path() == file.OutputPath ? error.Unnamed() : error,
                                 file.Input, true));
            return esFileFailure;
        } catch (const std::bad_alloc&) {
            Complain(QuotedName(file.Input) + ": not enough memory to try it");
            return esFileFailure;
        }
        if (!options_.Quiet || !verdict.Recognised)
            PrintOut(QuotedName(file.Input) + ": " + verdict.Text + "\n");
        return verdict.Recognised ? esDone : esNotJudged;
    }

    // What looks at an unlocked file before it is put in place, as the options leave it.
    TOutputCheck* Checks() { return options_.Check != cuNone ? &formatCheck_ : nullptr; }

    TDone RunFileJob(const TPlannedFile& file) {
        TJobFlags flags;
        TCliObserver observer(flags, progress_);
        TJobSettings settings;
        settings.Mode = file.Mode;
        settings.OutputPath = file.OutputPath;
        settings.ExistingOutput = options_.Force ? eoReplace : eoKeep;
        TOutputSizeNote sized(Checks());
        settings.Check = &sized;
        // A stop signal during the last block or the sync still throws the output away.
        settings.LateStop = StopRequested;
        TLockJob job(flags, observer, fileLayer_, settings);
        job.Run(file.Input, keyString_, keyBlock_);
        if (flags.Halted) {
            const std::string_view halted =
                HaltedText.substr(0, HaltedText.find_last_not_of(' ') + 1);
            Complain(QuotedName(observer.OutputPath()) + std::string(halted));
            throw EStopped();
        }
        return {observer.OutputPath(), sized.Size()};
    }

    TDone RunStream(const TPlannedFile& file) {
        const bool fromStdin = file.Input == StdinName;
        const TFd named = fromStdin ? TFd() : OpenStreamInput(file.Input);
        TStreamJob job(fromStdin ? 0 : named.Get(), fromStdin ? StdinText : file.Input, 1,
                       StdoutText, file.Mode, keyString_, keyBlock_,
                       {.FollowKind = options_.Check != cuNone, .KeepRefused = KeepRefused()});
        try {
            return {StdoutText, job.Run(progress_)};
        } catch (const EStopped&) {
            progress_.Finish();
            Complain("stopped; what was written to standard output is incomplete");
            throw;
        }
    }

    void ReportVerbose(const TPlannedFile& file, const TDone& done,
                       std::chrono::steady_clock::duration taken) const {
        const std::string input = file.Input == StdinName ? StdinText : QuotedName(file.Input);
        const std::string output = file.ToStdout ? StdoutText : QuotedName(done.OutputName);
        char figures[96];
        std::snprintf(figures, sizeof figures, ": %lld bytes in %.3f s",
                      static_cast<long long>(done.Bytes),
                      std::chrono::duration<double>(taken).count());
        const std::string finding = file.ToStdout || file.Mode == lmLock ? "" : "; " + Finding();
        Complain(std::string(file.Mode == lmLock ? "lock " : "unlock ") + input + " -> " + output +
                 figures + finding);
    }

    // What the checks made of the last unlocked file, for -v.
    std::string Finding() const {
        if (options_.Check == cuNone)
            return "not checked (--whole-blocks): whole last block kept";
        if (!formatCheck_.Finding().empty())
            return formatCheck_.Finding();
        return "a kind the checks do not read: whole last block kept";
    }

    const TOptions& options_;
    const TPlan& plan_;
    const TKeyString& keyString_;
    const TKeyBlock keyBlock_;
    // What the system refused of an output that was still made (the original's permissions or
    // time) is told with -v.
    TSystemFileLayer fileLayer_{[this](const std::string& note) {
        if (options_.Verbose)
            Complain(note);
    }};
    TFormatCheck formatCheck_;
    TProgressLine progress_;
    // The refusal that the last FILE was kept in spite of (--no-check), if any.
    std::optional<EInOutError> kept_;
};

} // namespace

TExitStatus RunFiles(const TOptions& options, const TPlan& plan, const TKeyString& keyString) {
    TRunner runner(options, plan, keyString);
    return runner.Run();
}

} // namespace cofferly
