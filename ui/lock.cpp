#include "ui/lock.h"

#include "ui/Unit2.h"
#include "ui/kit/Application.h"
#include "ui/kit/Dispatch.h"
#include "ui/lockLayout.h"
#include "ui/lockValidator.h"

#include <QFile>
#include <chrono>

namespace cofferly {

TForm1::TForm1(TApplication& application, TFileLayer& fileLayer, TOutputCheck* outputCheck)
    : TForm(application, Form1Layout()), Image2(Control<TImage>("Image2")),
      Image4(Control<TImage>("Image4")), Label2(Control<TLabel>("Label2")),
      Label6(Control<TLabel>("Label6")), Label7(Control<TLabel>("Label7")),
      Label14(Control<TLabel>("Label14")), Gauge1(Control<TGauge>("Gauge1")),
      Label8(Control<TLabel>("Label8")), Image3(Control<TImage>("Image3")),
      Image1(Control<TImage>("Image1")), Label1(Control<TLabel>("Label1")),
      Label3(Control<TLabel>("Label3")), Button1(Control<TButton>("Button1")),
      Button2(Control<TButton>("Button2")), Edit3(Control<TEdit>("Edit3")),
      Button3(Control<TButton>("Button3")), Edit4(Control<TEdit>("Edit4")),
      GroupBox1(Control<TGroupBox>("GroupBox1")), Label10(Control<TLabel>("Label10")),
      Label11(Control<TLabel>("Label11")), Label12(Control<TLabel>("Label12")),
      Label15(Control<TLabel>("Label15")), Label16(Control<TLabel>("Label16")),
      Bevel1(Control<TBevel>("Bevel1")), Label13(Control<TLabel>("Label13")),
      OpenDialog1(*new TOpenDialog(this, "OpenDialog1")), Timer1(*new TTimer(this, "Timer1", 100)),
      Timer2(*new TTimer(this, "Timer2", 500)), fileLayer_(fileLayer), outputCheck_(outputCheck),
      eventPacer_(std::chrono::milliseconds(5)) {
    OpenDialog1.Filter = QStringLiteral(
        "Zip files [ *.ZIP ]|*.ZIP|Cofferly Bag files [ *.CFY ]|*.CFY|All files [ *.* ]|*.*");
    OpenDialog1.FilterIndex = 3;

    auto* validator = new TWindows1252Validator(&Edit3);
    Edit3.setValidator(validator);
    DescribeControls();

    OnClose = [this] { FormClose(); };
    Image4.OnClick = [this] { Image4Click(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer2.OnTimer = [this] { Timer2Timer(); };
    Edit3.OnChange = [this] { Edit3Change(); };
    validator->OnRefused = [this] { Edit3Refused(); };
    Edit3.OnKeyDown = [this] { Edit3KeyDown(); };
    Button3.OnClick = [this] { Button3Click(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Dispatch([this] { FormCreate(); });
}

// What assistive technology tells of the controls beyond their captions: the field is named after
// its prompt, the pictures are described, and the headline, hint line and final line are spoken
// as they change.
void TForm1::DescribeControls() {
    Edit3.SetPrompt(Label8);
    Image4.setAccessibleName(QStringLiteral("Help"));
    Image2.setAccessibleDescription(QStringLiteral("Cofferly banner"));
    Image1.setAccessibleDescription(QStringLiteral("Closed padlock"));
    Image3.setAccessibleDescription(QStringLiteral("Open padlock"));
    for (TLabel* label : {&Label14, &Label3, &Label1}) {
        label->SetLive(true);
    }
}

void TForm1::FormCreate() {
    jobFlags_.Mode = lmLock;
    keyBlock_.fill(0);
    jobFlags_.Halted = false;
    jobFlags_.Running = true;
    argumentFlag_ = false;
    const std::string argument = Application().FirstArgument();
    if (!argument.empty()) {
        argumentFlag_ = true;
        Label12.SetCaption(QFile::decodeName(QByteArray::fromStdString(argument)));
    }
}

void TForm1::FormClose() {
    // A job under way writes its output aside and puts it in place only at its end, so the output
    // path still holds what it held before; nothing here removes a file. The job is not told to
    // stop: it runs to the end of its input, then throws its new output away and reports halted,
    // and the final line says so before the program ends.
    if (jobFlags_.Running && outputCreated_) {
        jobFlags_.Halted = true;
    }
}

void TForm1::Image4Click() {
    TForm2* help = Application().FindForm<TForm2>();
    if (help != nullptr && !help->isVisible()) {
        help->ShowInFront();
    }
}

void TForm1::Button1Click() {
    jobFlags_.Running = false;
    jobFlags_.Halted = true;
    Button1.hide();
    // During a job, the job notices the stop and ends the window itself. A failed job is gone, so
    // the click ends it here, with the final line and the Exit button that the status group hid.
    if (jobFailed_) {
        ShowEnd(true, jobFlags_.Mode);
    }
}

void TForm1::Button2Click() {
    close();
}

} // namespace cofferly
