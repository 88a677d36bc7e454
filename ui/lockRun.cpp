#include "engine/Constants.h"
#include "engine/LockJob.h"
#include "engine/Windows1252.h"
#include "ui/kit/Application.h"
#include "ui/lock.h"
#include "ui/lockText.h"

#include <QFile>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace cofferly {

namespace {

QString DisplayedPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Tells the window when the job leaves by an exception. It catches nothing: the exception goes on
// to the error box.
class TFailureWatch {
public:
    explicit TFailureWatch(std::function<void()> onFailure)
        : onFailure_(std::move(onFailure)), exceptionsBefore_(std::uncaught_exceptions()) {}
    TFailureWatch(const TFailureWatch&) = delete;
    TFailureWatch& operator=(const TFailureWatch&) = delete;
    ~TFailureWatch() {
        if (std::uncaught_exceptions() > exceptionsBefore_) {
            onFailure_();
        }
    }

private:
    std::function<void()> onFailure_;
    int exceptionsBefore_;
};

} // namespace

void TForm1::Button3Click() {
    // The button outlives a deletion below five characters until the next tick. The field takes
    // only Windows-1252 characters, so its text always has a lock string's bytes.
    const QString text = Edit3.text();
    const std::optional<std::string> lockString = Utf8ToWindows1252(text.toUtf8().toStdString());
    if (text.size() < static_cast<qsizetype>(MinLockLength) || !lockString) {
        return;
    }

    Button3.hide();
    Label3.hide();
    Timer2.SetEnabled(false);
    Label8.hide();
    Edit3.hide();
    Edit4.hide();
    Gauge1.show();

    const TKeyString keyString = MakeKeyString(*lockString);
    Edit3.setText(KeyStringText(keyString));

    std::string path;
    if (argumentFlag_) {
        path = Application().FirstArgument();
    } else {
        OpenDialog1.Execute();
        path = QFile::encodeName(OpenDialog1.FileName).toStdString();
    }
    Edit4.setText(DisplayedPath(path));
    Button1.show();
    keyBlock_ = MakeKeyBlock(keyString);

    TJobSettings settings;
    settings.Check = outputCheck_;
    // A file the output replaces goes to the Trash, as the window asks no question before.
    settings.ExistingOutput = eoTrash;
    TLockJob job(jobFlags_, *this, fileLayer_, settings);
    const TFailureWatch failureWatch([this] { JobFailed(); });
    job.Run(path, keyString, keyBlock_);
}

// The window stays as the failure left it, with the Stop button as the way on to the final line
// and Exit: shown again where Stop had been used before the failure came.
void TForm1::JobFailed() {
    jobFailed_ = true;
    Button1.show();
}

void TForm1::ModeChosen(TLockMode mode, const std::string& inputPath) {
    Label14.SetCaption(Headline(mode));
    if (mode == lmUnlock) {
        Image1.hide();
    }
    Label12.SetCaption(DisplayedPath(inputPath));
}

void TForm1::InputOpened(std::int64_t inputBlocks) {
    Gauge1.SetMaxValue(inputBlocks);
    Gauge1.SetForeColor(ModeColor(jobFlags_.Mode));
    repaint();
}

void TForm1::OutputNamed(const std::string& outputPath) {
    Label13.SetCaption(DisplayedPath(outputPath));
    outputNamed_ = true;
}

void TForm1::SetupDone() {
    SetBorderStyle(bsDialog);
    outputCreated_ = outputNamed_;
}

void TForm1::LoopStarting(std::int64_t inputBlocks) {
    Button1.setEnabled(true);
    Gauge1.show();
    Label14.show();
    Label15.SetCaption(SizeLine(inputBlocks));
}

void TForm1::BlockProgress(std::int64_t blocksWritten) {
    Gauge1.SetProgress(blocksWritten);
    // Made anew only when its figure changes: the caption is set once per block.
    const std::int64_t megabytes = SizeLineFigure(blocksWritten);
    if (megabytes != shownOutputMegabytes_) {
        Label16.SetCaption(SizeLine(blocksWritten));
        shownOutputMegabytes_ = megabytes;
    }
}

// Called once per block. Events are handled at the first block and then whenever a few
// milliseconds have passed, so Stop, closing and painting still act at once while an empty
// queue is not asked after every 4 KiB.
void TForm1::ProcessEvents() {
    if (!eventPacer_.Due()) {
        return;
    }
    Application().ProcessEvents();
    eventPacer_.MarkHandled();
}

void TForm1::JobEnded(bool halted, TLockMode mode) {
    ShowEnd(halted, mode);
    Application().ProcessEvents();
}

void TForm1::ShowEnd(bool halted, TLockMode mode) {
    GroupBox1.hide();
    Label1.SetCaption(FinalLine(Label13.Caption(), halted, mode));
    Button1.hide();
    Button3.hide();
    Gauge1.hide();
}

} // namespace cofferly
