// The map of the code is docs/ARCHITECTURE.md. The main window's handlers, named by the form's
// design, live in lock.cpp (creation, close, help, stop, exit), lockEntry.cpp (lock string
// entry) and lockRun.cpp (the job).
#pragma once

#include "engine/FileLayer.h"
#include "engine/JobFlags.h"
#include "engine/JobObserver.h"
#include "engine/Keys.h"
#include "engine/OutputCheck.h"
#include "ui/kit/Bevel.h"
#include "ui/kit/Button.h"
#include "ui/kit/Edit.h"
#include "ui/kit/Form.h"
#include "ui/kit/Gauge.h"
#include "ui/kit/GroupBox.h"
#include "ui/kit/Image.h"
#include "ui/kit/Label.h"
#include "ui/kit/OpenDialog.h"
#include "ui/kit/Timer.h"
#include "ui/lockPacer.h"

#include <cstdint>
#include <string>

namespace cofferly {

// The main window: it asks for the lock string, runs the one job of a run and shows its progress
// and outcome. It owns the job flags, the key block and the argument flag for the whole run, and
// it is the job's observer.
class TForm1 : public TForm, public TJobObserver {
    Q_OBJECT

public:
    // The job works on files through fileLayer and hands its finished output to outputCheck,
    // when there is one, before it is put in place; both must outlive the window.
    TForm1(TApplication& application, TFileLayer& fileLayer, TOutputCheck* outputCheck = nullptr);

    TImage& Image2;
    TImage& Image4;
    TLabel& Label2;
    TLabel& Label6;
    TLabel& Label7;
    TLabel& Label14;
    TGauge& Gauge1;
    TLabel& Label8;
    TImage& Image3;
    TImage& Image1;
    TLabel& Label1;
    TLabel& Label3;
    TButton& Button1;
    TButton& Button2;
    TEdit& Edit3;
    TButton& Button3;
    TEdit& Edit4;
    TGroupBox& GroupBox1;
    TLabel& Label10;
    TLabel& Label11;
    TLabel& Label12;
    TLabel& Label15;
    TLabel& Label16;
    TBevel& Bevel1;
    TLabel& Label13;
    TOpenDialog& OpenDialog1;
    TTimer& Timer1;
    TTimer& Timer2;

    const TJobFlags& JobFlags() const { return jobFlags_; }
    const TKeyBlock& KeyBlock() const { return keyBlock_; }
    // Whether the program was started with a non-empty first argument.
    bool ArgumentFlag() const { return argumentFlag_; }

    void FormCreate();
    void FormClose();
    void Image4Click();
    void Timer1Timer();
    void Timer2Timer();
    void Edit3Change();
    // A typed or pasted character that Windows-1252 cannot represent has been refused.
    void Edit3Refused();
    void Edit3KeyDown();
    // Runs the whole job; a failed file operation leaves it as EInOutError.
    void Button3Click();
    void Button1Click();
    void Button2Click();

    void ModeChosen(TLockMode mode, const std::string& inputPath) override;
    void InputOpened(std::int64_t inputBlocks) override;
    void OutputNamed(const std::string& outputPath) override;
    void SetupDone() override;
    void LoopStarting(std::int64_t inputBlocks) override;
    void BlockProgress(std::int64_t blocksWritten) override;
    void ProcessEvents() override;
    void JobEnded(bool halted, TLockMode mode) override;

private:
    void DescribeControls();
    // Hides the status group, the progress bar and the buttons of the job, and sets the final line.
    void ShowEnd(bool halted, TLockMode mode);
    // The job has left by a failure: the error box is on its way.
    void JobFailed();

    TFileLayer& fileLayer_;
    TOutputCheck* outputCheck_;
    TJobFlags jobFlags_;
    TKeyBlock keyBlock_;
    bool argumentFlag_ = false;
    // The lock string field's last text that Windows-1252 can represent.
    QString acceptedText_;
    // The readiness ticks that still leave the hint about a refused character in place.
    int refusedHintTicks_ = 0;
    // Whether the job has named its output and created it.
    bool outputNamed_ = false;
    bool outputCreated_ = false;
    // Whether the job left by a failure, so that no job is left to end the window on a stop.
    bool jobFailed_ = false;
    // The figure last shown in the output size line, which changes only every 256 blocks.
    std::int64_t shownOutputMegabytes_ = -1;
    TEventPacer eventPacer_;
};

} // namespace cofferly
